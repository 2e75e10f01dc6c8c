[Setup]
AppName=“ú–{Œ