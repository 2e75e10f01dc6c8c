[Setup]
AppName=日本�