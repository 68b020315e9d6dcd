; The Windows installer of Lexigril, built by installer/CMakeLists.txt with makensis:
;   makensis -DVERSION=1.1.0.1 -DDIALOG_EXE=... -DCLI_EXE=... -DLICENCES=... -DICON=...
;            -DWEB_SITE=... -DOUTFILE=... lexigril.nsi
;
; French or English pages after the language of Windows. Installs for every user of the
; machine (Program Files, which asks for an administrator) or for the current user only
; (%LOCALAPPDATA%\Programs, which does not): the choice is a page of its own, or /AllUsers
; or /CurrentUser on the command line. /S installs silently. A chosen folder that is not
; Lexigril's own gets a Lexigril folder inside it, so that no other program's files are
; replaced or later removed; a copy installed before into another folder is uninstalled
; first. lexigril-cli.exe's folder goes into the PATH of the user or of the machine (after
; the install mode) when the user ticks it, or with /AddToPath. The last page offers to
; start Lexigril. The uninstaller removes every file it installed, the Start menu shortcut,
; the entry of the PATH if the install added it and the entry of "Applications et
; fonctionnalités"; while Lexigril runs it asks to close it, and removes nothing until it
; is closed (silently, it ends with status 2).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "Lexigril"
!define PUBLISHER "Lexigril"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lexigril"
!define UNINSTALLER "uninstall.exe"
; In the uninstall entry: 1 when the install put its folder into the PATH.
!define ADDED_TO_PATH "AddedToPath"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; Per-machine or per-user (MultiUser.nsh): an administrator chooses, anyone else
; installs for themselves. The uninstaller finds the mode and the folder in the entry of
; the installed programs.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinMessages.nsh
!include WordFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCES}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE OwnFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; "Lancer Lexigril", ticked.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartLexigril
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English for a Windows in a language that has no pages here; French for every French.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "French"

; The folder of a copy installed before into another one (RemoveOldCopy).
Var OldDir

LangString SEC_MAIN ${LANG_ENGLISH} "Lexigril"
LangString SEC_MAIN ${LANG_FRENCH} "Lexigril"
LangString SEC_PATH ${LANG_ENGLISH} "Add lexigril-cli to the PATH"
LangString SEC_PATH ${LANG_FRENCH} "Ajouter lexigril-cli au PATH"
LangString SEC_PATH_DESC ${LANG_ENGLISH} "Lets a new command prompt start lexigril-cli by its name alone."
LangString SEC_PATH_DESC ${LANG_FRENCH} "Une nouvelle invite de commandes trouve lexigril-cli par son seul nom."
LangString PATH_TOO_LONG ${LANG_ENGLISH} "The PATH is too long for this installer to change: add $INSTDIR to it yourself."
LangString PATH_TOO_LONG ${LANG_FRENCH} "Le PATH est trop long pour que ce programme le modifie : ajoutez-y $INSTDIR vous-même."
LangString PATH_KEPT ${LANG_ENGLISH} "The PATH is too long for this program to change: remove $INSTDIR from it yourself."
LangString PATH_KEPT ${LANG_FRENCH} "Le PATH est trop long pour que ce programme le modifie : retirez-en $INSTDIR vous-même."
LangString REMOVING_OLD ${LANG_ENGLISH} "Uninstalling Lexigril from $OldDir"
LangString REMOVING_OLD ${LANG_FRENCH} "Désinstallation de Lexigril de $OldDir"
LangString OLD_KEPT ${LANG_ENGLISH} "Lexigril is still running from $OldDir: nothing was installed."
LangString OLD_KEPT ${LANG_FRENCH} "Lexigril est encore ouvert dans $OldDir : rien n'a été installé."
LangString CLOSE_LEXIGRIL ${LANG_ENGLISH} "Lexigril is running: close it (its window and any command prompt that runs lexigril-cli), then click Retry."
LangString CLOSE_LEXIGRIL ${LANG_FRENCH} "Lexigril est ouvert : fermez-le (sa fenêtre, et l'invite de commandes où lexigril-cli tourne), puis cliquez sur Réessayer."
LangString NOT_UNINSTALLED ${LANG_ENGLISH} "Lexigril is still running: it was not uninstalled."
LangString NOT_UNINSTALLED ${LANG_FRENCH} "Lexigril est encore ouvert : il n'a pas été désinstallé."

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "GPL-3.0-or-later"

; The key of the PATH that the install mode changes: the machine's or the user's.
Var EnvKey

!macro SET_ENV_KEY
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $EnvKey "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
  ${Else}
    StrCpy $EnvKey "Environment"
  ${EndIf}
!macroend

; EditPath: "add" puts $INSTDIR at the end of the PATH of SHCTX\$EnvKey, "remove" takes
; every entry that is $INSTDIR out of it (names compared as Windows compares them).
;   Push add|remove
;   Call EditPath
;   Pop <result>   ; "done", "unchanged" (already there, or not there), or "too long"
; "Too long": the PATH, with the entry to add, does not leave room in NSIS_MAX_STRLEN for
; the ';' put at each end to search it and for the NUL; then it stays as it is. The same
; limit when adding and removing: an entry added can always be removed.
!macro EDIT_PATH UN
  Function ${UN}EditPath
    Exch $0 ; add or remove, then the result
    Push $1 ; the PATH
    Push $2
    Push $3
    ClearErrors
    ReadRegStr $1 SHCTX $EnvKey "Path"
    ${If} ${Errors}
      ; No such value, or one longer than NSIS_MAX_STRLEN: tell them apart.
      StrCpy $1 ""
      StrCpy $2 0
      ${Do}
        ClearErrors
        EnumRegValue $3 SHCTX $EnvKey $2
        ${If} ${Errors}
        ${OrIf} $3 == ""
          ${Break}
        ${EndIf}
        ${If} $3 == "Path"
          StrCpy $0 "too long"
          ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
      ${Loop}
    ${EndIf}
    StrLen $2 $1
    IntOp $2 $2 + 3
    ${If} $2 > ${NSIS_MAX_STRLEN}
      StrCpy $0 "too long"
    ${EndIf}

    ${If} $0 != "too long"
      ; The PATH without $INSTDIR into $2.
      StrCpy $2 ";$1;"
      ${Do}
        ${${UN}WordReplace} $2 ";$INSTDIR;" ";" "+" $3
        ${If} $3 == $2
          ${Break}
        ${EndIf}
        StrCpy $2 $3
      ${Loop}
      StrCpy $2 $2 "" 1
      StrCpy $2 $2 -1

      ${If} $0 == "add"
        ${If} $2 != $1
          StrCpy $0 "unchanged"
        ${Else}
          StrCpy $3 $1 1 -1
          ${If} $1 == ""
          ${OrIf} $3 == ";"
            StrCpy $2 "$1$INSTDIR"
          ${Else}
            StrCpy $2 "$1;$INSTDIR"
          ${EndIf}
          StrLen $3 $2
          IntOp $3 $3 + 3
          ${If} $3 > ${NSIS_MAX_STRLEN}
            StrCpy $0 "too long"
          ${Else}
            WriteRegExpandStr SHCTX $EnvKey "Path" $2
            StrCpy $0 "done"
          ${EndIf}
        ${EndIf}
      ${ElseIf} $2 == $1
        StrCpy $0 "unchanged"
      ${Else}
        ${If} $2 == ""
          DeleteRegValue SHCTX $EnvKey "Path"
        ${Else}
          WriteRegExpandStr SHCTX $EnvKey "Path" $2
        ${EndIf}
        StrCpy $0 "done"
      ${EndIf}
      ${If} $0 == "done"
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=1000
      ${EndIf}
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    Exch $0
  FunctionEnd
!macroend
!insertmacro EDIT_PATH ""
!insertmacro EDIT_PATH "un."

Function .onInit
  ; /D= sets $INSTDIR before this, and MultiUser.nsh would replace it by the mode's folder.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
  Call PathFromCommandLine
FunctionEnd

Function un.onInit
  ; The uninstaller removes the copy it belongs to, its own folder, not whichever the
  ; entry of the installed programs names (MultiUser.nsh reads it into $INSTDIR).
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  StrCpy $INSTDIR $R9
FunctionEnd

; A folder of our own: one named Lexigril stays as it is; in any other (C:\Outils, a
; drive) goes a Lexigril folder.
Function OwnFolder
  StrCpy $0 $INSTDIR 1 -1
  ${If} $0 == "\"
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
  ${GetFileName} $INSTDIR $0
  ${If} $0 != "${PRODUCT}"
    StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
  ${EndIf}
FunctionEnd

; The finish page's "Lancer Lexigril". The installer runs as an administrator whenever
; it can, whatever the install mode: then Explorer starts the dialog, as the user.
Function StartLexigril
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\lexigril.exe"'
  ${Else}
    Exec '"$INSTDIR\lexigril.exe"'
  ${EndIf}
FunctionEnd

; Whether FILE is one of Lexigril's programs: the product name of its version information
; (every installer and uninstaller of Lexigril has it).
;   Push FILE
;   Call IsLexigril
;   Pop <"yes" or "no">
Function IsLexigril
  Exch $0 ; the file, then the answer
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $4 "no"
  System::Call 'version::GetFileVersionInfoSizeW(w r0, *i 0) i .r1'
  ${If} $1 > 0
    System::Alloc $1
    Pop $2
    System::Call 'version::GetFileVersionInfoW(w r0, i 0, i r1, p r2) i .r1'
    ${If} $1 != 0
      ; Its first language and code page name the block of its texts.
      System::Call 'version::VerQueryValueW(p r2, w "\VarFileInfo\Translation", *p .r0, *i .r1) i .r1'
      ${If} $1 != 0
        System::Call '*$0(&i2 .r0, &i2 .r3)'
        IntFmt $0 "%04x" $0
        IntFmt $3 "%04x" $3
        System::Call 'version::VerQueryValueW(p r2, w "\StringFileInfo\$0$3\ProductName", *p .r0, *i .r1) i .r1'
        ${If} $1 != 0
          System::Call 'kernel32::lstrcpynW(w .r1, p r0, i ${NSIS_MAX_STRLEN})'
          ${If} $1 S== "${PRODUCT}"
            StrCpy $4 "yes"
          ${EndIf}
        ${EndIf}
      ${EndIf}
    ${EndIf}
    System::Free $2
  ${EndIf}
  StrCpy $0 $4
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; A copy installed before into another folder, which the entry of the installed programs
; names, goes first, by its own uninstaller run silently: else its files, its uninstaller
; and its entry of the PATH would stay for good behind an entry that names only the new
; folder. (Versions before 1.1.0.1 installed into the folder chosen itself, which other
; programs may share: only Lexigril's own uninstaller is run.) While that copy runs, asks
; to close it; on Cancel, or silently, nothing is installed.
Function RemoveOldCopy
  Push $0
  ReadRegStr $OldDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
  ${AndIf} ${FileExists} "$OldDir\${UNINSTALLER}"
    Push "$OldDir\${UNINSTALLER}"
    Call IsLexigril
    Pop $0
    ${If} $0 == "yes"
      ${Do}
        DetailPrint "$(REMOVING_OLD)"
        ; _?= runs it in place, to its end; it cannot remove itself, hence the Delete below.
        ClearErrors
        ExecWait '"$OldDir\${UNINSTALLER}" /$MultiUser.InstallMode /S _?=$OldDir' $0
        ${IfNot} ${Errors}
        ${AndIf} $0 == 0
          ${Break}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CLOSE_LEXIGRIL)" /SD IDCANCEL IDCANCEL`
          DetailPrint "$(OLD_KEPT)"
          SetErrorLevel 2
          Abort "$(OLD_KEPT)"
        ${EndIf}
      ${Loop}
      Delete "$OldDir\${UNINSTALLER}"
      RMDir "$OldDir"
    ${EndIf}
  ${EndIf}
  Pop $0
FunctionEnd

Section "$(SEC_MAIN)" SecMain
  SectionIn RO
  ; Also for /D= on the command line, where no page runs.
  Call OwnFolder
  Call RemoveOldCopy
  SetOutPath "$INSTDIR"
  File "/oname=lexigril.exe" "${DIALOG_EXE}"
  File "/oname=lexigril-cli.exe" "${CLI_EXE}"
  File "/oname=LICENCES.txt" "${LICENCES}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; One shortcut, straight in the Start menu's programs (for every user or for this one,
  ; after the install mode).
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lexigril.exe" "" "$INSTDIR\lexigril.exe" 0

  ; The entry of "Applications et fonctionnalités".
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lexigril.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB_SITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Unticked: lexigril-cli.exe's folder at the end of the PATH of the install mode. The
; entry of the installed programs records that it was added, so that the uninstaller
; removes it, and only then: one that was there already is the user's own.
Section /o "$(SEC_PATH)" SecPath
  !insertmacro SET_ENV_KEY
  Push "add"
  Call EditPath
  Pop $0
  ${If} $0 == "done"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "${ADDED_TO_PATH}" 1
  ${ElseIf} $0 == "too long"
    DetailPrint "$(PATH_TOO_LONG)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PATH_TOO_LONG)" /SD IDOK
  ${EndIf}
SectionEnd

; /AddToPath ticks the PATH's box (for /S, where no page shows).
Function PathFromCommandLine
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AddToPath" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecPath}
  ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "$(SEC_PATH_DESC)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; IF_IN_USE FILE VAR: VAR becomes "in use" when FILE is there and cannot be opened for
; writing, as Windows keeps a running program's file.
!macro IF_IN_USE FILE VAR
  ${If} ${FileExists} "${FILE}"
    ClearErrors
    FileOpen $R0 "${FILE}" a
    ${If} ${Errors}
      StrCpy ${VAR} "in use"
    ${Else}
      FileClose $R0
    ${EndIf}
  ${EndIf}
!macroend

; Until neither program runs, asks to close Lexigril; on Cancel, or without an answer
; (/S), the uninstall stops before anything is removed, entry and files kept.
Function un.CloseLexigril
  Push $0
  Push $R0
  ${Do}
    StrCpy $0 ""
    !insertmacro IF_IN_USE "$INSTDIR\lexigril.exe" $0
    !insertmacro IF_IN_USE "$INSTDIR\lexigril-cli.exe" $0
    ${If} $0 == ""
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CLOSE_LEXIGRIL)" /SD IDCANCEL IDCANCEL`
      DetailPrint "$(NOT_UNINSTALLED)"
      SetErrorLevel 2
      Abort "$(NOT_UNINSTALLED)"
    ${EndIf}
  ${Loop}
  Pop $R0
  Pop $0
FunctionEnd

Section "Uninstall"
  ; While one of the programs runs, nothing goes.
  Call un.CloseLexigril
  Delete "$INSTDIR\lexigril.exe"
  Delete "$INSTDIR\lexigril-cli.exe"
  Delete "$INSTDIR\LICENCES.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: a file of the user's own stays, and so does its folder.
  RMDir "$INSTDIR"

  ; The shortcut, the entry of the PATH and the entry of the installed programs belong to
  ; the copy that this entry names: a copy left behind in another folder leaves them.
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == ""
  ${OrIf} $1 == $INSTDIR
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ; Our entry of the PATH, if the install added it; the rest of the PATH stays as it is.
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "${ADDED_TO_PATH}"
    ${If} $0 == 1
      !insertmacro SET_ENV_KEY
      Push "remove"
      Call un.EditPath
      Pop $0
      ${If} $0 == "too long"
        DetailPrint "$(PATH_KEPT)"
        MessageBox MB_OK|MB_ICONINFORMATION "$(PATH_KEPT)" /SD IDOK
      ${EndIf}
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
