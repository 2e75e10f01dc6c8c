[Setup]
AppName=ú[í@
