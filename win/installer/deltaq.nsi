; The Windows installer: the window program (GUI_NAME.exe) and deltaq.exe with a Start-menu
; shortcut and an uninstaller, either for all users under Program Files (with administrator rights)
; or for the current user alone in the user's local programs folder (with no rights asked). A second
; installation of the same kind goes into the first one's folder; a folder that holds an installation
; of the other kind is refused. Beside the uninstaller, uninstall.ini records the installation's kind
; and how many folders its first installation created. The wizard speaks Russian under a Russian
; system and English under any other.
; Silently: /S for all users, /S /CurrentUser for the current user; /D=FOLDER for a first installation.
; makensis -DVERSION=... -DGUI_NAME=... -DPROJECT1=... -DDELTAQ=... -DICON=... -DOUTFILE=...
Target amd64-unicode  ; a 64-bit installer for the 64-bit programs
SetCompressor /SOLID lzma

!define PRODUCT "DeltaQ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Both kinds may be installed at once: their shortcuts and registrations name the kind.
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}\ΔQ — погрешность ТОМЛ-1 ($KindName).lnk"
!define RECORD "$INSTDIR\uninstall.ini"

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
!include FileFunc.nsh

Name "ΔQ ${VERSION}"
OutFile "${OUTFILE}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
ShowInstDetails show
AllowSkipFiles off  ; a file that cannot be written stops the installation, silently too

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "ООО НПП $\"Велмора$\""
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ΔQ"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "ООО НПП $\"Велмора$\""
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE KeepToOwnKindsFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one of a system whose language the installer does not speak.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString PROGRAM_RUNNING ${LANG_ENGLISH} "ΔQ is running from $INSTDIR. Close it, then choose Retry; Cancel stops here and changes nothing."
LangString PROGRAM_RUNNING ${LANG_RUSSIAN} "ΔQ запущена из папки $INSTDIR. Закройте её и нажмите «Повтор»; «Отмена» прекращает работу, ничего не меняя."

LangString OTHER_KIND ${LANG_ENGLISH} "$INSTDIR holds another installation of ΔQ (for all users or for one user alone). Choose another folder."
LangString OTHER_KIND ${LANG_RUSSIAN} "В папке $INSTDIR уже есть другая установка ΔQ (для всех пользователей или только для одного). Выберите другую папку."
LangString NO_RECORD ${LANG_ENGLISH} "$INSTDIR\uninstall.ini, which tells which installation of ΔQ this is, is missing or damaged. Install ΔQ into this folder again, then uninstall it."
LangString NO_RECORD ${LANG_RUSSIAN} "Файл $INSTDIR\uninstall.ini, по которому видно, какая это установка ΔQ, отсутствует или повреждён. Установите ΔQ в эту папку ещё раз, затем удалите её."

Var GivenFolder     ; /D=, which the installation mode's default folder replaces
Var Upgrade         ; 1 when an installation of the chosen kind is there: its folder is used
Var KindName        ; what the shortcut and the registration call the installation's kind
Var FoldersCreated  ; how many folders, the installation folder and those above it, were made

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

; Names the kind that $MultiUser.InstallMode holds. The names do not follow the wizard's language:
; the uninstaller, in whatever language, must find the shortcut under the name it was given.
!macro NAME_KIND UN
Function ${UN}NameKind
  ${If} $MultiUser.InstallMode == AllUsers
    StrCpy $KindName "для всех пользователей"
  ${Else}
    StrCpy $KindName "для текущего пользователя"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro NAME_KIND ""
!insertmacro NAME_KIND "un."

; Removes the installation folder and, above it, the further folders that the installation made,
; $FoldersCreated in all, each only while empty. Counting levels rather than keeping a path holds
; whichever spelling of the folder the uninstaller is started through.
!macro REMOVE_CREATED_FOLDERS UN
Function ${UN}RemoveCreatedFolders
  StrCpy $0 $INSTDIR
  ${For} $1 1 $FoldersCreated
    RMDir $0
    ${GetParent} $0 $0
  ${Next}
FunctionEnd
!macroend
!insertmacro REMOVE_CREATED_FOLDERS ""
!insertmacro REMOVE_CREATED_FOLDERS "un."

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

; Sets the error flag when the folder holds an installation that is not of the chosen kind: the two
; would share files while each has its own registration and shortcut. Its own record tells, under any
; spelling of the folder; an installation without one cannot be told and counts as the other kind.
Function CheckFolderKind
  ClearErrors
  ${If} $Upgrade != 1
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    ReadINIStr $0 "${RECORD}" "Installation" "Kind"
    ${If} $0 != $MultiUser.InstallMode
      SetErrors
    ${EndIf}
  ${EndIf}
FunctionEnd

Function KeepToOwnKindsFolder
  Call CheckFolderKind
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(OTHER_KIND)"
    Abort
  ${EndIf}
FunctionEnd

; Counts the folders of $INSTDIR, from it upwards, that are not there yet.
Function CountFoldersToCreate
  StrCpy $FoldersCreated 0
  StrCpy $0 $INSTDIR
  ${DoUntil} ${FileExists} "$0\*.*"
    IntOp $FoldersCreated $FoldersCreated + 1
    ${GetParent} $0 $0
  ${Loop}
FunctionEnd

Section "Install"
  Call WaitForProgramClosed
  ; Silently the folder's page is not shown: the folder is checked here, before anything changes.
  Call CheckFolderKind
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(OTHER_KIND)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call CountFoldersToCreate
  SetOutPath "$INSTDIR"
  File "/oname=${GUI_NAME}.exe" "${PROJECT1}"
  File "/oname=deltaq.exe" "${DELTAQ}"
  ClearErrors
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteINIStr "${RECORD}" "Installation" "Kind" $MultiUser.InstallMode
  ; An update into the folder made none: the count of the first installation stays.
  ${If} $FoldersCreated > 0
    WriteINIStr "${RECORD}" "Installation" "FoldersCreated" $FoldersCreated
  ${EndIf}
  ${If} ${Errors}
    Abort
  ${EndIf}

  Call NameKind
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${GUI_NAME}.exe" "" "$INSTDIR\${GUI_NAME}.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "ΔQ ($KindName)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "ООО НПП $\"Велмора$\""
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${GUI_NAME}.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; An installation that fails undoes what it made; an update leaves the files it could not replace.
Function .onInstFailed
  ${If} $Upgrade != 1
    SetOutPath $TEMP  ; the working folder, which cannot be removed
    Delete "$INSTDIR\${GUI_NAME}.exe"
    Delete "$INSTDIR\deltaq.exe"
    Delete "$INSTDIR\uninstall.exe"
    Delete "${RECORD}"
    Call RemoveCreatedFolders
  ${EndIf}
FunctionEnd

; The uninstaller removes the installation whose folder it is in, of the kind that its record says.
Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  ReadINIStr $0 "${RECORD}" "Installation" "Kind"
  ${If} $0 == CurrentUser
    Call un.MultiUser.InstallMode.CurrentUser
  ${ElseIf} $0 == AllUsers
    Call un.MultiUser.InstallMode.AllUsers
  ${Else}
    MessageBox MB_OK|MB_ICONSTOP "$(NO_RECORD)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Call un.NameKind
  ReadINIStr $FoldersCreated "${RECORD}" "Installation" "FoldersCreated"
  ${If} $FoldersCreated < 1
    StrCpy $FoldersCreated 1  ; a folder that was there before holds nothing else of ΔQ's either
  ${EndIf}
  Call un.WaitForProgramClosed
FunctionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\${GUI_NAME}.exe"
  Delete "$INSTDIR\deltaq.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "${RECORD}"
  Call un.RemoveCreatedFolders
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Windows runs the uninstaller from a copy of it in a folder of its own under TEMP, which it asks
  ; to have removed at the next start before the copy is: that removal fails on the folder still
  ; holding the copy. Asked again now, after the copy, it succeeds.
  ${GetParent} $EXEDIR $0
  ${If} $0 == $TEMP
    RMDir /REBOOTOK $EXEDIR
  ${EndIf}
SectionEnd
