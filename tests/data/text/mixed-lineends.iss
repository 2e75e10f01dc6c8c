[Setup]
AppName=•\Ž¦
AppVersion=1
