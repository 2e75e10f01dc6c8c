; 日本語のテスト・ソース表示
[Setup]
AppName=テスト　アプリ
DefaultDirName={pf}\表示\ソフト
; ｶﾀｶﾅ ①
