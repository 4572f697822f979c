; The Windows installer: the window program (GUI_NAME.exe) and deltaq.exe with a Start-menu
; shortcut and an uninstaller, either for all users under Program Files (with administrator rights)
; or for the current user alone in the user's local programs folder (with no rights asked). A second
; installation of the same kind goes into the first one's folder. The wizard speaks Russian under a
; Russian system and English under any other.
; Silently: /S for all users, /S /CurrentUser for the current user; /D=FOLDER for a first installation.
; makensis -DVERSION=... -DGUI_NAME=... -DPROJECT1=... -DDELTAQ=... -DICON=... -DOUTFILE=...
Target amd64-unicode  ; a 64-bit installer for the 64-bit programs
SetCompressor /SOLID lzma

!define PRODUCT "DeltaQ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}\ΔQ — погрешность ТОМЛ-1.lnk"

; Elevation where the user can give it, the choice of the two kinds where the user has the rights.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_FUNCTION ChooseFolder
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "ΔQ ${VERSION}"
OutFile "${OUTFILE}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "ООО НПП $\"Велмора$\""
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ΔQ"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "ООО НПП $\"Велмора$\""
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one of a system whose language the installer does not speak.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString PROGRAM_RUNNING ${LANG_ENGLISH} "ΔQ is running from $INSTDIR. Close it, then choose Retry; Cancel stops here and changes nothing."
LangString PROGRAM_RUNNING ${LANG_RUSSIAN} "ΔQ запущена из папки $INSTDIR. Закройте её и нажмите «Повтор»; «Отмена» прекращает работу, ничего не меняя."

Var GivenFolder  ; /D=, which the installation mode's default folder replaces
Var Upgrade      ; 1 when an installation of the chosen kind is there: its folder is used

; The program's file cannot be opened for writing while the program runs from it: the user is asked
; to close it until it is closed, or the run ends with exit code 2 and nothing changed. Silently, the
; answer is Cancel.
!macro WAIT_FOR_PROGRAM_CLOSED UN
Function ${UN}WaitForProgramClosed
  retry:
    IfFileExists "$INSTDIR\${GUI_NAME}.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\${GUI_NAME}.exe" a
    IfErrors running
    FileClose $0
    Goto closed
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(PROGRAM_RUNNING)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM_CLOSED ""
!insertmacro WAIT_FOR_PROGRAM_CLOSED "un."

Function .onInit
  SetRegView 64
  StrCpy $GivenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

; Called once the installation mode is chosen, and again when the user chooses another.
Function ChooseFolder
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    StrCpy $INSTDIR $0
    StrCpy $Upgrade 1
  ${Else}
    StrCpy $Upgrade 0
    ${If} $GivenFolder != ""
      StrCpy $INSTDIR $GivenFolder
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SkipFolderOnUpgrade
  ${If} $Upgrade == 1
    Abort
  ${EndIf}
FunctionEnd

Section "Install"
  Call WaitForProgramClosed
  SetOutPath "$INSTDIR"
  File "/oname=${GUI_NAME}.exe" "${PROJECT1}"
  File "/oname=deltaq.exe" "${DELTAQ}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${GUI_NAME}.exe" "" "$INSTDIR\${GUI_NAME}.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "ΔQ"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "ООО НПП $\"Велмора$\""
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${GUI_NAME}.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The uninstaller removes the installation whose folder it is in: the current user's when the user's
; registration names that folder, else the one for all users.
Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Call un.MultiUser.InstallMode.CurrentUser
  ${Else}
    Call un.MultiUser.InstallMode.AllUsers
  ${EndIf}
  Call un.WaitForProgramClosed
FunctionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\${GUI_NAME}.exe"
  Delete "$INSTDIR\deltaq.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
