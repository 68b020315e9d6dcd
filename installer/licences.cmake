# cmake -DOUTPUT=<file> -DVERSION=<version> -DFILES=<licence files, ;-separated> -P licences.cmake
#
# Writes LICENCES.txt for Windows: a short note in French and English (a line per
# paragraph, which the reader wraps), then each licence file under its name (a folder's
# README under the folder's: crossword.README, as the Linux package installs it). UTF-8 with a
# byte order mark and CR LF line ends, as Notepad and the installer's licence page read
# them.
cmake_minimum_required(VERSION 3.25)
foreach(var OUTPUT VERSION FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "licences.cmake: -D${var}=... is missing")
  endif()
endforeach()

string(ASCII 239 187 191 bom)
set(text "${bom}Lexigril ${VERSION}

Lexigril est un logiciel libre : vous pouvez le redistribuer et le modifier selon les termes de la Licence publique générale GNU, version 3 ou (à votre choix) toute version ultérieure (GPL-3.0-or-later), dont le texte suit. La liste de mots intégrée au programme, les relations entre ses mots (synonymes du thésaurus MyThes, définitions du Littré) et les données de mots croisés (La Petite Case (lapetitecase.fr), CC BY 4.0) viennent avec leurs propres licences, reproduites après celle de Lexigril.

Lexigril is free software: you can redistribute it and modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later), whose text follows. The word list built into the program, the relations between its words (synonyms of the MyThes thesaurus, definitions of the Littré) and the crossword data (La Petite Case (lapetitecase.fr), CC BY 4.0) come with licences of their own, reproduced after Lexigril's.
")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  if(name STREQUAL "README")
    get_filename_component(folder "${file}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    set(name "${folder}.README")
  endif()
  file(READ "${file}" content)
  string(APPEND text "\n\n======== ${name} ========\n\n${content}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
