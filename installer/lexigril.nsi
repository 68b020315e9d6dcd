; The Windows installer of Lexigril, built by installer/CMakeLists.txt with makensis:
;   makensis -DVERSION=1.1.0.1 -DDIALOG_EXE=... -DCLI_EXE=... -DLICENCES=... -DICON=...
;            -DWEB_SITE=... -DOUTFILE=... lexigril.nsi
;
; French or English pages after the language of Windows. Installs for every user of the
; machine (Program Files, which asks for an administrator) or for the current user only
; (%LOCALAPPDATA%\Programs, which does not): the choice is a page of its own, or /AllUsers
; or /CurrentUser on the command line. /S installs silently. A chosen folder that is not
; Lexigril's own gets a Lexigril folder inside it, so that no other program's files are
; replaced or later removed. lexigril-cli.exe's folder goes into the PATH of the user or
; of the machine (after the install mode) when the user ticks it, or with /AddToPath. The
; last page offers to start Lexigril. The uninstaller removes every file it installed, the
; Start menu shortcut, its own entry in the PATH and the entry of "Applications et
; fonctionnalités"; while Lexigril runs it asks to close it, and keeps the entry when it
; cannot remove the files (silently, it ends with status 2).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "Lexigril"
!define PUBLISHER "Lexigril"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lexigril"
!define UNINSTALLER "uninstall.exe"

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

LangString SEC_MAIN ${LANG_ENGLISH} "Lexigril"
LangString SEC_MAIN ${LANG_FRENCH} "Lexigril"
LangString SEC_PATH ${LANG_ENGLISH} "Add lexigril-cli to the PATH"
LangString SEC_PATH ${LANG_FRENCH} "Ajouter lexigril-cli au PATH"
LangString SEC_PATH_DESC ${LANG_ENGLISH} "Lets a new command prompt start lexigril-cli by its name alone."
LangString SEC_PATH_DESC ${LANG_FRENCH} "Une nouvelle invite de commandes trouve lexigril-cli par son seul nom."
LangString PATH_TOO_LONG ${LANG_ENGLISH} "The PATH is too long for this installer to change: add $INSTDIR to it yourself."
LangString PATH_TOO_LONG ${LANG_FRENCH} "Le PATH est trop long pour que ce programme le modifie : ajoutez-y $INSTDIR vous-même."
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

; READ_PATH <prefix>: the PATH of SHCTX\$EnvKey into $0 ("" when it has none), and $1
; "ok", or "too long" when it does not fit in NSIS's strings (then it must stay as it is).
!macro READ_PATH UN
  Function ${UN}ReadPath
    Push $2
    StrCpy $0 ""
    StrCpy $1 "ok"
    ClearErrors
    ReadRegStr $0 SHCTX $EnvKey "Path"
    ${If} ${Errors}
      ; No such value, or one longer than NSIS_MAX_STRLEN: tell them apart.
      StrCpy $0 ""
      StrCpy $2 0
      ${Do}
        EnumRegValue $1 SHCTX $EnvKey $2
        ${If} $1 == ""
          ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
        ${If} $1 == "Path"
          StrCpy $1 "too long"
          ${Break}
        ${EndIf}
      ${Loop}
      ${If} $1 != "too long"
        StrCpy $1 "ok"
      ${EndIf}
    ${Else}
      StrLen $2 $0
      IntOp $2 $2 + 1
      ${If} $2 >= ${NSIS_MAX_STRLEN}
        StrCpy $1 "too long"
      ${EndIf}
    ${EndIf}
    Pop $2
  FunctionEnd
!macroend
!insertmacro READ_PATH ""
!insertmacro READ_PATH "un."

; $0 without any entry that is $INSTDIR (compared as Windows compares names), into $0.
!macro WITHOUT_INSTDIR UN
  Function ${UN}WithoutInstDir
    Push $1
    StrCpy $0 ";$0;"
    ${Do}
      ${${UN}WordReplace} $0 ";$INSTDIR;" ";" "+" $1
      ${If} $1 == $0
        ${Break}
      ${EndIf}
      StrCpy $0 $1
    ${Loop}
    StrCpy $0 $0 "" 1  ; the two separators added above
    StrCpy $0 $0 -1
    Pop $1
  FunctionEnd
!macroend
!insertmacro WITHOUT_INSTDIR ""
!insertmacro WITHOUT_INSTDIR "un."

!macro ENVIRONMENT_CHANGED
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=1000
!macroend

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
  !insertmacro MULTIUSER_UNINIT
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

; The finish page's "Lancer Lexigril". For every user the installer runs as an
; administrator: Explorer starts the dialog as the user instead.
Function StartLexigril
  ${If} $MultiUser.InstallMode == "AllUsers"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\lexigril.exe"'
  ${Else}
    Exec '"$INSTDIR\lexigril.exe"'
  ${EndIf}
FunctionEnd

Section "$(SEC_MAIN)" SecMain
  SectionIn RO
  ; Also for /D= on the command line, where no page runs.
  Call OwnFolder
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

; Unticked: lexigril-cli.exe's folder at the end of the PATH of the install mode.
Section /o "$(SEC_PATH)" SecPath
  !insertmacro SET_ENV_KEY
  Call ReadPath
  ${If} $1 != "ok"
    DetailPrint "$(PATH_TOO_LONG)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PATH_TOO_LONG)" /SD IDOK
    Return
  ${EndIf}
  StrCpy $2 $0
  Call WithoutInstDir
  ${If} $0 != $2
    Return ; already there
  ${EndIf}
  StrLen $1 "$2;$INSTDIR"
  IntOp $1 $1 + 1
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    DetailPrint "$(PATH_TOO_LONG)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PATH_TOO_LONG)" /SD IDOK
    Return
  ${EndIf}
  ${If} $2 == ""
    StrCpy $0 "$INSTDIR"
  ${Else}
    StrCpy $1 $2 1 -1
    ${If} $1 == ";"
      StrCpy $0 "$2$INSTDIR"
    ${Else}
      StrCpy $0 "$2;$INSTDIR"
    ${EndIf}
  ${EndIf}
  WriteRegExpandStr SHCTX $EnvKey "Path" $0
  !insertmacro ENVIRONMENT_CHANGED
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

; Deletes FILE, asking to close Lexigril for as long as it runs; without an answer (/S)
; or on Cancel, the uninstall stops here, entry and files kept.
!macro DELETE_CLOSED FILE
  ${Do}
    Delete "${FILE}"
    ${IfNot} ${FileExists} "${FILE}"
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CLOSE_LEXIGRIL)" /SD IDCANCEL IDCANCEL`
      DetailPrint "$(NOT_UNINSTALLED)"
      SetErrorLevel 2
      Abort "$(NOT_UNINSTALLED)"
    ${EndIf}
  ${Loop}
!macroend

Section "Uninstall"
  ; The programs first: while one runs, nothing else goes.
  !insertmacro DELETE_CLOSED "$INSTDIR\lexigril.exe"
  !insertmacro DELETE_CLOSED "$INSTDIR\lexigril-cli.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\LICENCES.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: a file of the user's own stays, and so does its folder.
  RMDir "$INSTDIR"

  ; Our entry of the PATH, if the user had it added; the rest of the PATH stays as it is.
  !insertmacro SET_ENV_KEY
  Call un.ReadPath
  ${If} $1 == "ok"
    StrCpy $2 $0
    Call un.WithoutInstDir
    ${If} $0 != $2
      ${If} $0 == ""
        DeleteRegValue SHCTX $EnvKey "Path"
      ${Else}
        WriteRegExpandStr SHCTX $EnvKey "Path" $0
      ${EndIf}
      !insertmacro ENVIRONMENT_CHANGED
    ${EndIf}
  ${EndIf}

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
