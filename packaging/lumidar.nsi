; The Lumidar installer: per user, no administrator rights, German pages.
; scripts/package.sh calls makensis with VERSION, PROGRAM (the program
; folder of the build, handbook included) and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumidar"
!define UNINSTALLER "Lumidar entfernen.exe"

Name "Lumidar ${VERSION}"
Caption "Lumidar ${VERSION} einrichten"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Lumidar"
; Installing again goes where the last installation went.
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "Lumidar ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Lumidar"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Lumidar ${VERSION} einrichten"
VIAddVersionKey /LANG=1031 "CompanyName" "Lumidar"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Lumidar"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent richtet Lumidar ${VERSION}, Ihren persönlichen Terminkalender, für Ihr Benutzerkonto ein. Administratorrechte sind nicht nötig.$\r$\n$\r$\nLäuft Lumidar gerade, wird es vor dem Einrichten beendet. Ihre Termine und Einstellungen im Ordner $\"daten$\" bleiben erhalten.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Lumidar jetzt starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartLumidar
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\handbuch\index.htm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Handbuch anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; A running Lumidar holds its files: it is asked to end (the "/beenden"
; switch reaches it through its mailslot) and, should that not work, the
; user is asked to end it.
!macro CLOSE_RUNNING prefix
Function ${prefix}CloseRunning
  ${IfNot} ${FileExists} "$INSTDIR\lumidar.exe"
    Return
  ${EndIf}
  ExecWait '"$INSTDIR\lumidar.exe" /beenden'
  StrCpy $R0 0
  ${Do}
    ClearErrors
    FileOpen $R1 "$INSTDIR\lumidar.exe" a
    ${IfNot} ${Errors}
      FileClose $R1
      Return
    ${EndIf}
    IntOp $R0 $R0 + 1
    ${If} $R0 >= 50
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Lumidar läuft noch und kann nicht ersetzt werden.$\r$\nBitte beenden Sie Lumidar (Menü Datei oder Symbol im Infobereich: $\"Beenden$\") und klicken Sie dann auf Wiederholen." /SD IDCANCEL IDRETRY +2
      Abort "Lumidar läuft noch."
      StrCpy $R0 0
    ${EndIf}
    Sleep 200
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

Function StartLumidar
  ; The program's base folder is its working folder.
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\lumidar.exe"'
FunctionEnd

Section "Lumidar (Programm und Handbuch)" SecProgram
  SectionIn RO
  Call CloseRunning
  SetOutPath "$INSTDIR"
  File "${PROGRAM}\lumidar.exe"
  File "${PROGRAM}\lumidar-cli.exe"
  File "${PROGRAM}\plexoro.dll"
  File "${PROGRAM}\morvadel.dll"
  File "${PROGRAM}\LIESMICH.txt"
  RMDir /r "$INSTDIR\handbuch"
  File /r "${PROGRAM}\handbuch"
  ; The user's appointments and settings: made when missing, never replaced.
  CreateDirectory "$INSTDIR\daten"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\Lumidar"
  CreateShortcut "$SMPROGRAMS\Lumidar\Lumidar.lnk" "$INSTDIR\lumidar.exe" "" "$INSTDIR\lumidar.exe" 0 SW_SHOWNORMAL "" "Persönlicher Terminkalender"
  CreateShortcut "$SMPROGRAMS\Lumidar\Lumidar-Handbuch.lnk" "$INSTDIR\handbuch\index.htm"
  CreateShortcut "$SMPROGRAMS\Lumidar\Lumidar entfernen.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Lumidar"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Lumidar-Projekt"
  WriteRegStr HKCU "${UNINST_KEY}" "Comments" "Persönlicher Terminkalender"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\lumidar.exe"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=1" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Verknüpfung auf dem Desktop" SecDesktop
SectionEnd

Section /o "Mit Windows starten (im Infobereich)" SecAutostart
SectionEnd

; Shortcuts follow the choice of this installation, also when an earlier
; one made them.
Section "-Verknüpfungen"
  SetOutPath "$INSTDIR"
  ${If} ${SectionIsSelected} ${SecDesktop}
    CreateShortcut "$DESKTOP\Lumidar.lnk" "$INSTDIR\lumidar.exe" "" "$INSTDIR\lumidar.exe" 0 SW_SHOWNORMAL "" "Persönlicher Terminkalender"
  ${Else}
    Delete "$DESKTOP\Lumidar.lnk"
  ${EndIf}
  ${If} ${SectionIsSelected} ${SecAutostart}
    CreateShortcut "$SMSTARTUP\Lumidar.lnk" "$INSTDIR\lumidar.exe" "/tray" "$INSTDIR\lumidar.exe" 0 SW_SHOWNORMAL "" "Lumidar im Infobereich"
  ${Else}
    Delete "$SMSTARTUP\Lumidar.lnk"
  ${EndIf}
SectionEnd

Section "Uninstall"
  Call un.CloseRunning
  Delete "$INSTDIR\lumidar.exe"
  Delete "$INSTDIR\lumidar-cli.exe"
  Delete "$INSTDIR\plexoro.dll"
  Delete "$INSTDIR\morvadel.dll"
  Delete "$INSTDIR\LIESMICH.txt"
  RMDir /r "$INSTDIR\handbuch"
  RMDir /r "$INSTDIR\release"
  Delete "$SMPROGRAMS\Lumidar\Lumidar.lnk"
  Delete "$SMPROGRAMS\Lumidar\Lumidar-Handbuch.lnk"
  Delete "$SMPROGRAMS\Lumidar\Lumidar entfernen.lnk"
  RMDir "$SMPROGRAMS\Lumidar"
  Delete "$DESKTOP\Lumidar.lnk"
  Delete "$SMSTARTUP\Lumidar.lnk"
  DeleteRegKey HKCU "${UNINST_KEY}"
  ; Appointments and settings stay unless the user says otherwise; a
  ; silent removal keeps them.
  MessageBox MB_YESNO|MB_ICONQUESTION "Sollen Ihre Termine, Aufgaben und Einstellungen (Ordner $\"daten$\") erhalten bleiben?$\r$\n$\r$\nWählen Sie Nein nur, wenn Sie sie nicht mehr brauchen." /SD IDYES IDYES keep
  RMDir /r "$INSTDIR\daten"
keep:
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd

; "/AUTOSTART" selects "mit Windows starten" for a silent installation.
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AUTOSTART" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
FunctionEnd
