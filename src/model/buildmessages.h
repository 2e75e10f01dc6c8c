#pragma once

// The lines a build adds to the log; the command line prints the same ones.
inline constexpr const char *BuildStartedLine = "実行を開始しました";
inline constexpr const char *BuildSuccessLine = "ビルド成功";
inline constexpr const char *BuildFailureLine =
    "ビルド失敗[詳細はログか、ログに詳細が無ければInnoSetupで開いてデバッグを実行してご確認ください";
inline constexpr const char *BuildStoppedLine = "ユーザーがビルドを中止しました。";
