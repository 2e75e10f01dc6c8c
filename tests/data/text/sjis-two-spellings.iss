[Setup]
AppName=“ú–{Œê‚ÌƒeƒXƒgú[í@
