// The code page of a file that is not UTF-8: declared, Japanese, guessed by libuchardet, or
// CP932 when unsure.

#include <gtest/gtest.h>

#include "legacycodepage.h"
#include "testiconv.h"
#include "textfiledetect.h"

namespace {

struct TPageCase
{
    const char *Name;
    std::string Text;    // UTF-8
    const char *Charset; // the bytes are the text in this charset
    int CodePage;        // what ChooseLegacyCodePage answers
};

void PrintTo(const TPageCase &c, std::ostream *os)
{
    *os << c.Name;
}

class LegacyCodePageTest : public testing::TestWithParam<TPageCase>
{
};

TEST_P(LegacyCodePageTest, Chooses)
{
    const auto &c = GetParam();
    const auto bytes = IconvConvert(c.Text, "UTF-8", c.Charset);
    ASSERT_TRUE(bytes) << c.Charset;
    EXPECT_EQ(ChooseLegacyCodePage(*bytes), c.CodePage);

    // The detecting loader follows the same rule.
    const TDetectedText detected = DecodeTextDetect(*bytes);
    if (c.CodePage == 932) {
        EXPECT_EQ(detected.CodePage, 0);
    } else {
        EXPECT_EQ(detected.CodePage, c.CodePage);
        EXPECT_EQ(DetectedEncodingName(detected), "CP" + std::to_string(c.CodePage));
        const auto reference = IconvConvert(*bytes, ("CP" + std::to_string(c.CodePage)).c_str(), "UTF-8");
        EXPECT_EQ(detected.Text, reference.value_or("<iconv failed>"));
    }
}

const std::string kMessages = "[Messages]\r\n";

INSTANTIATE_TEST_SUITE_P(
    Samples, LegacyCodePageTest,
    testing::Values(
        // A half-width katakana standing alone among ASCII is no Shift_JIS.
        TPageCase{"CopyrightSign", "[Setup]\r\nAppCopyright=Copyright © 2024 Example\r\n", "CP1252", 1252},
        TPageCase{"Portuguese", "[Setup]\r\nOutputBaseFilename=Instalação\r\n", "CP1252", 1252},
        TPageCase{"German", "; Übersetzung für das Setup\r\nAppName=Größe ändern\r\n", "CP1252", 1252},
        TPageCase{"Russian", kMessages + "SetupAppTitle=Установка\r\nSetupWindowTitle=Установка — %1\r\n", "CP1251", 1251},
        // The declaration wins over any guess, wherever it stands in its section.
        TPageCase{"Declared", "[LangOptions]\r\nLanguageName=Test\r\n  languagecodepage = 1250 \r\n" + kMessages
                      + "SetupAppTitle=Instalátor\r\n",
                  "CP1250", 1250},
        TPageCase{"Polish", kMessages + "WelcomeLabel1=Witamy w Kreatorze instalacji programu [name]\r\n"
                      "FinishedLabel=Instalacja została zakończona. Uruchom ponownie komputer.\r\n",
                  "CP1250", 1250},
        TPageCase{"Greek", kMessages + "SetupAppTitle=Εγκατάσταση\r\nWelcomeLabel1=Καλώς ήλθατε στον Οδηγό Εγκατάστασης\r\n",
                  "CP1253", 1253},
        TPageCase{"Turkish", kMessages + "WelcomeLabel1=[name] Kurulum Sihirbazına Hoş Geldiniz\r\n"
                      "WelcomeLabel2=Bu program bilgisayarınıza [name/ver] uygulamasını kuracak.\r\n"
                      "FinishedLabel=Kurulum tamamlandı. Lütfen bilgisayarınızı yeniden başlatın.\r\n"
                      "ExitSetupMessage=Kurulum tamamlanmadı. Şimdi çıkarsanız program kurulmamış olacak.\r\n",
                  "CP1254", 1254},
        TPageCase{"Hebrew", kMessages + "SetupAppTitle=התקנה\r\nWelcomeLabel1=ברוכים הבאים לאשף ההתקנה\r\n", "CP1255", 1255},
        // Short Arabic reads as half-width katakana; a dozen lines of messages do not.
        TPageCase{"Arabic", kMessages + "SetupAppTitle=إعداد\r\nSetupWindowTitle=%1 - تثبيت\r\n"
                      "UninstallAppTitle=إلغاء التثبيت\r\nUninstallAppFullTitle=%1 إلغاء تثبيت\r\n"
                      "InformationTitle=معلومات\r\nConfirmTitle=تأكيد\r\nErrorTitle=خطأ\r\n"
                      "SetupLdrStartupMessage=سيتم تثبيت %1. هل تريد الاستمرار؟\r\n"
                      "LdrCannotCreateTemp=لا يمكن إنشاء ملف مؤقت. سيتم ايقاف عملية التثبيت\r\n"
                      "LdrCannotExecTemp=لا يمكن تنفيذ ملف في المجلد المؤقت سيتم إيقاف عملية التنصيب\r\n",
                  "CP1256", 1256},
        TPageCase{"ChineseSimplified", kMessages + "SetupAppTitle=安装\r\nWelcomeLabel1=欢迎使用 [name] 安装向导\r\n"
                      "FinishedLabel=安装程序已在您的电脑中安装了 [name]。\r\n",
                  "CP936", 936},
        TPageCase{"ChineseTraditional", kMessages + "SetupAppTitle=安裝程式\r\nWelcomeLabel1=歡迎使用 [name] 安裝精靈\r\n"
                      "FinishedLabel=安裝程式已在您的電腦中安裝了 [name]。\r\n",
                  "CP950", 950},
        TPageCase{"Korean", kMessages + "SetupAppTitle=설치\r\nWelcomeLabel1=[name] 설치 마법사에 오신 것을 환영합니다\r\n"
                      "FinishedLabel=설치가 완료되었습니다. 컴퓨터를 다시 시작하십시오.\r\n",
                  "CP949", 949},
        // Japanese stays CP932, short or long, Shift_JIS or EUC-JP, kana or kanji alone.
        TPageCase{"ShiftJis", "AppName=日本語のアプリケーション\r\n", "CP932", 932},
        TPageCase{"ShiftJisOneKanji", "AppName=表\r\n", "CP932", 932},
        TPageCase{"ShiftJisHalfwidthKana", "AppName=ｱﾌﾟﾘｹｰｼｮﾝ\r\n", "CP932", 932},
        TPageCase{"EucJp", "AppName=日本語のアプリケーション\r\n", "EUC-JP", 932},
        TPageCase{"EucJpKanjiOnly", "AppName=漢字\r\n", "EUC-JP", 932},
        // libuchardet names a charset no Windows page matches (Esperanto's ISO-8859-3): unsure.
        TPageCase{"UnsureStaysCp932", "AppName=Ĉu vi ŝatas ĝin? Ĥoro ĵaŭdon\r\n", "ISO-8859-3", 932}),
    [](const testing::TestParamInfo<TPageCase> &info) { return std::string(info.param.Name); });

TEST(LegacyCodePage, DeclarationIsReadFromTheLangOptionsSectionOnly)
{
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"[LangOptions]\r\nLanguageCodePage=1251\r\n", 1251},
        {"[langoptions]\nLanguageID=$0419\n LanguageCodePage = 1251\n", 1251},
        {"; [LangOptions]\r\n[LangOptions]\r\n;LanguageCodePage=1252\r\nLanguageCodePage=0\r\n", 0},
        {"[Setup]\r\nLanguageCodePage=1251\r\n", std::nullopt},
        {"[LangOptions]\r\n[Messages]\r\nLanguageCodePage=1251\r\n", std::nullopt},
        {"[LangOptions]\r\nLanguageCodePage=12x\r\n", std::nullopt},
        {"[LangOptions]\rLanguageCodePage=874", 874},
    };
    for (const auto &[text, page] : cases)
        EXPECT_EQ(DeclaredCodePage(text), page) << text;

    // A page the program does not keep files in decides nothing: the bytes do (libuchardet
    // takes these few words for Mac Cyrillic, which stands for CP1251).
    const auto russian = IconvConvert("[LangOptions]\r\nLanguageCodePage=0\r\n[Messages]\r\nSetupAppTitle=Установка\r\n"
                                      "SetupWindowTitle=Установка — %1\r\n",
                                      "UTF-8", "CP1251");
    ASSERT_TRUE(russian);
    EXPECT_EQ(ChooseLegacyCodePage(*russian), 1251);
}

TEST(LegacyCodePage, DamagedUtf8StaysUtf8)
{
    // A stray byte among many UTF-8 characters is damage, not another code page.
    EXPECT_EQ(ChooseLegacyCodePage("AppName=日本語のテストです\xFF\r\n; コメント\r\n"), Utf8CodePage);
    const TDetectedText detected = DecodeTextDetect("AppName=日本語のテストです\x80\r\n");
    EXPECT_EQ(detected.Code, CharCode::Utf8);
    EXPECT_EQ(detected.Text, "AppName=日本語のテストです\xEF\xBF\xBD\r\n");
    // UTF-8 signs in a file of another code page are not enough.
    EXPECT_NE(ChooseLegacyCodePage("Copyright \xC2\xA9 2010\r\nru.Name=\xC2\xE0\xF8\xE5 \xD0\xE0\xE4\xE8\xEE\r\n"), Utf8CodePage);
}

} // namespace
