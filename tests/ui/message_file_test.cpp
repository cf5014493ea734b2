// The message file the build writes: the game's engine opens it and gives every named
// message; a missing or damaged file gives empty texts. Every message is rendered with a
// scripted world and drawn with the text renderer into test-output/messages.png for a person
// to read.
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/pedigrees.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <iterator>
#include <string>

#include "archive_writer.h"
#include "framework/formatted_print.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "support/world_persons.h"
#include "ui/font_table_fixture.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/text_box.h"
#include "ui/world_script_data.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPaper = 0x739C;
constexpr uint16_t kInk = 0x0008;
constexpr uint16_t kLabel = 0x0015;

// The world of the picture: a secretary, the player's form of address, and the draws.
void TellTheWorld(ScriptedDataSource& source, int variant)
{
    source.Reset();
    source.SetSelectedSpecialPerson(uint16_t(variant));
    source.SetText(SubjectKind::Player, 0, 200, "オーナー");
    source.SetText(SubjectKind::SpecialPerson, uint16_t(variant), 202, variant ? "北村 健一" : "秋山 ゆかり");
    source.SetNumber(SubjectKind::SpecialPerson, uint16_t(variant), 100, variant ? 0 : 1);
    source.QueueDraw(uint32_t(variant));
}

// The block of the file's last messages.
uint32_t LastMessageBlock()
{
    uint32_t last = 0;
    for (const msg::NamedMessage& m : msg::kAllMessages) last = std::max(last, m.id / 1000);
    return last;
}

class MessageFileTest : public FontTableFixture {
protected:
    // The game's file in this test's folder.
    void Start(const char* name)
    {
        FontTableFixture::Start(name);
        fs::copy_file(fs::path(FURLONGA_GAME_DIR) / "FRLDATAA.FRL", dir_ / "FRLDATAA.FRL");
        // The game's texts speak of the world: its tables are there before the engine opens.
        // Only the persons' are, and those the breeding texts read of a young horse's none record
        // (its abilities, its dam's name) and of a stallion's: the texts that name a horse, a
        // young horse, a stallion or a race name none.
        AllocPersonFileTables();
        for (void (*alloc)() : {AllocFoalTable, AllocAbilityTable, AllocBroodmareTable, AllocPedigreeTable, AllocStallionTable}) alloc();
        for (uint32_t slot = 0; slot < 3; ++slot) {
            g_MessageEngine.SetRaceHorseSubject(10000, slot);
            g_MessageEngine.SetRaceSubject(0xFFFF, slot);
            g_MessageEngine.SetFoalSubject(kFoalNone, slot);
            g_MessageEngine.SetStallionSubject(kStallionNone, slot);
        }
    }

    // The game's file opened by the message engine over the scripted world, told its first
    // variant.
    void OpenOverScriptedWorld(const char* name)
    {
        Start(name);
        g_MessageEngine.SetDataSource(&source_);
        ASSERT_EQ(g_MessageEngine.Open(0x8000), 1);
        TellTheWorld(source_, 0);
    }

    ScriptedDataSource source_;

    void TearDown() override
    {
        g_MessageEngine.Close();
        g_MessageEngine.SetDataSource(nullptr);
        FontTableFixture::TearDown();
    }
};

TEST_F(MessageFileTest, TheGameOpensItAndGivesEveryMessage)
{
    Start("message_file");
    OpenMessageEngine(0x8000);
    ASSERT_TRUE(g_MessageEngine.IsOpen());
    EXPECT_STREQ(GetMessageText(msg::kHorseNameTooShort), "馬名は２文字以上で入力してください。");
    EXPECT_STREQ(GetMessageText(msg::kVersusCodeBad),
                 "この対戦コードは読み取れませんでした。\n入力に誤りがないか、もう一度確かめてください。");
    char formatted[200];
    FormatToBuffer(formatted, GetMessageText(msg::kSecretaryHandOverAsk), "秋山 ゆかり");
    EXPECT_STREQ(formatted, "秘書の仕事を秋山 ゆかりさんに引き継ぎますね。\nよろしいですか？");
    for (const msg::NamedMessage& m : msg::kAllMessages) {
        const std::string text = GetMessageText(m.id);
        EXPECT_FALSE(text.empty()) << m.name;
        EXPECT_NE(text, "・・・") << m.name;
    }
}

// The opening's conversations (registration, the first weeks), the secretary's own talks, the
// first-visit help, the report of a finished construction, the year change's notices, the
// week's care, entries and jockey offers, the invitations and fan votes, the race news and
// debriefs and the first year's story lines are read in the message window, whose pane wraps at
// 64 columns: each line of their own text ends inside it, or hangs only a closing mark past it,
// so that no line leaves one or two characters alone on the next. The farms, persons and horses
// they name have names as long as the world's longest (a domestic horse's nine characters, a young
// horse's provisional name of its dam's nine and two digits), the races they name long names, and
// the player the longest form of address.
TEST_F(MessageFileTest, DialogueLinesFitTheMessageWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_lines"));
    const struct {
        SubjectKind kind;
        uint8_t code;
        const char* text;
    } kLongNames[] = {
        {SubjectKind::Farm, 200, "イーグルクレストファーム"},
        {SubjectKind::FarmManager, 202, "長谷川美佐子"},
        {SubjectKind::Trainer, 203, "長谷川美佐子"},
        {SubjectKind::Jockey, 203, "長谷川美佐子"},
        {SubjectKind::Owner, 202, "長谷川美佐子"},
        {SubjectKind::FarmManager, 200, "長谷川"},
        {SubjectKind::Trainer, 200, "長谷川"},
        {SubjectKind::Jockey, 200, "長谷川"},
        {SubjectKind::Owner, 200, "長谷川"},
        {SubjectKind::RaceHorse, 200, "ホワイトストーンズ"},  // nine characters, a domestic name's most
        {SubjectKind::Foal, 200, "ホワイトストーンズ０１"},
        // Races by a short name and a long name at their most: fourteen bytes, and the 44 of
        // the longest long name, which leaves a line twenty bytes of its own text.
        {SubjectKind::Race, 200, "ジャパンカップ"},
        {SubjectKind::Race, 201, "サンスポ杯４歳牝馬特別（オークストライアル）"},
    };
    source_.SetText(SubjectKind::Player, 0, 200, "佐々木オーナー");
    for (const auto& n : kLongNames)
        for (uint32_t slot = 0; slot < 4; ++slot) source_.SetText(n.kind, g_MessageEngine.GetSubject(n.kind, slot), n.code, n.text);
    // The blocks said only in the message window.
    constexpr uint32_t kDialogueBlocks[] = {3, 7, 9, 14, 15, 16, 18, 38, 46, 48, 49};
    const int32_t columns = WrapColumns(528);  // the pane of the message window
    ASSERT_EQ(columns, 64);
    for (const msg::NamedMessage& m : msg::kAllMessages) {
        const uint32_t block = m.id / 1000;
        if (m.format || !std::binary_search(std::begin(kDialogueBlocks), std::end(kDialogueBlocks), block)) continue;
        const std::string text = GetMessageText(m.id);
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            int32_t fits = int32_t(line.size());
            if (fits > columns && fits == columns + 2) {
                const auto* last = reinterpret_cast<const uint8_t*>(line.data() + line.size() - 2);
                if (MayHangAtLineEnd(uint32_t(last[0]) << 8 | last[1])) fits = columns;
            }
            EXPECT_LE(fits, columns) << m.name << ": " << line;
            start = end + 1;
        }
    }
}

// The texts that give a price or a sum of prize money write it as money is written: 億 over
// 10,000 (units of 10,000 yen), not a run of five digits before 万; a horse given, bought for
// nothing, is not said to be worth 0万円. The remarks are read whole; the other texts, which name
// horses and persons, for their sums.
TEST_F(MessageFileTest, PricesAndPrizeMoneyAreWrittenAsMoney)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_prices"));
    const struct {
        uint32_t message, price;
        const char* text;
    } kRemarks[] = {
        {msg::kRemarkBoughtPrivately, 15400, "庭先取引で1億5400万円の値がついた期待馬"},
        {msg::kRemarkBoughtPrivately, 3000, "庭先取引で3000万円の値がついた期待馬"},
        {msg::kRemarkBoughtPrivately, 0, "庭先取引で譲り受けた期待馬"},  // a starting horse, given
        {msg::kRemarkBoughtAtAuction, 10000, "セリで1億円の値がついた期待馬"},
        {msg::kFoalRemarkFarmGate, 12500, "庭先取引で1億2500万円の値がついた素質馬"},
        {msg::kFoalRemarkAtSale, 20000, "セリで2億円で落札された注目の一頭"},
        {msg::kFoalRemarkNotAcquired, 10400, "評価額1億400万円、買い手を待つ若駒"},
    };
    for (const auto& c : kRemarks) {
        g_MessageEngine.SetNumber(c.price, 0);
        EXPECT_STREQ(GetMessageText(c.message), c.text) << c.price;
    }

    // Each sum in its variable (the others 0): purchases, sales, prize money, rivalries.
    const struct {
        uint32_t message, slot, amount;
        const char* money;
    } kSums[] = {
        {msg::kFeaturedPrize, 0, 30000, "賞金3億円を獲得"},
        {msg::kFeatureSaleColtBody, 0, 12000, "1億2000万円で落札した"},
        {msg::kFeatureSaleFillyBody, 0, 10500, "1億500万円で手に入れた"},
        {msg::kFeatureImportBody, 0, 21000, "2億1000万円。"},
        {msg::kStudOfferBuyAsk, 0, 45600, "合わせて4億5600万円で"},
        {msg::kStudOfferTooLittleMoney, 0, 15000, "この馬は1億5000万円です。"},
        {msg::kStudOfferMareNoRoomAsk, 0, 10000, "1億円で買いますか？"},
        {msg::kStudOfferRoomAsk, 0, 8000, "この馬は8000万円です。"},
        {msg::kStudOfferStallionNoRoomAsk, 0, 120000, "12億円で買いますか？"},
        {msg::kRivalryVerdictRecord, 2, 25300, "賞金2億5300万円。"},
        {msg::kRivalryVerdictRecord, 3, 10010, "賞金1億10万円だ。"},
        {msg::kCharRivalryMineG1More, 2, 18000, "賞金は1億8000万円対0万円だ。"},
        {msg::kCharRivalryTheirsG1More, 3, 18000, "賞金は0万円対1億8000万円だな。"},
        {msg::kCharRivalryMineGradedMore, 2, 11000, "賞金は1億1000万円対0万円。"},
        {msg::kCharRivalryTheirsGradedMore, 3, 11000, "賞金は0万円対1億1000万円。"},
        {msg::kCharRivalrySpringMore, 2, 30500, "賞金は3億500万円対0万円。"},
        {msg::kCharRivalrySummerMore, 3, 30500, "賞金は0万円対3億500万円。"},
        {msg::kCharNewRivalMareAsk, 0, 10000, "を1億円で譲っていただけますか？"},
        {msg::kCharRivalPrizeMoney, 1, 52000, "さんが5億2000万円で一番です。"},
        {msg::kCharRivalPrizeMoneyClosing, 2, 19900, "こちらは1億9900万円。"},
        {msg::kSeriesPrizePlaced, 1, 10000, "賞金は1億円です。"},
        {msg::kMareTooExpensive, 0, 11200, "その牝馬は1億1200万円より安くはできません。"},
        {msg::kMareBuyAsk, 0, 10300, "この牝馬は1億300万円でお譲りします。"},
    };
    g_MessageEngine.SetFoalSubject(0, 0);  // a sale's top lot, and no second
    for (const auto& c : kSums) {
        for (uint32_t slot = 0; slot < 4; ++slot) g_MessageEngine.SetNumber(slot == c.slot ? c.amount : 0, slot);
        const std::string text = GetMessageText(c.message);
        EXPECT_NE(text.find(c.money), std::string::npos) << c.amount << ": " << text;
    }
}

// The jockey's and the trainer's words after a featured race's win speak of that race (its
// ground, its distance, its name, its field), and the training sale's texts give its lots the age
// the catalogue shows: ages are counted the traditional way, a yearling being ２歳 and the first
// season's racers ３歳.
// A horse that comes out of a race ailing is reported by the trainer; the ailment may be only
// fatigue (kind 2), which is no hurt leg.
TEST_F(MessageFileTest, TheAilmentAfterARaceIsToldByItsKind)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_ailment"));
    const uint16_t horse = g_MessageEngine.GetSubject(SubjectKind::RaceHorse, 0);
    g_MessageEngine.SetNumber(3, 0);
    const struct {
        uint32_t ailment;
        const char* says;
        const char* never;
    } cases[] = {
        {2, "３着に入ったレースのあと、疲れが出てしまったようです。", "脚を痛めて"},
        {3, "３着に入ったレースで脚を痛めてしまったようです。", "疲れ"},
        {4, "３着に入ったレースで脚を痛めてしまったようです。", "疲れ"},
        {5, "３着に入ったレースで脚を痛めてしまったようです。", "疲れ"},
    };
    for (const auto& c : cases) {
        source_.SetNumber(SubjectKind::RaceHorse, horse, 119, c.ailment);
        const std::string text = GetMessageText(msg::kNewsInjured);
        EXPECT_NE(text.find(c.says), std::string::npos) << c.ailment << ": " << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << c.ailment << ": " << text;
    }
}

TEST_F(MessageFileTest, TextsSpeakOfTheirRaceAndOfTheHorsesAge)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_races"));
    const struct {
        uint32_t message;
        const char* words;
    } cases[] = {
        {msg::kWinJockeyBigRace1590, "ダート"},      {msg::kWinTrainerBigRace1590, "ダート"},
        {msg::kWinJockeyBigRace690, "長距離"},       {msg::kWinTrainerBigRace690, "長距離"},
        {msg::kWinJockeyBigRace725, "マイル"},       {msg::kWinTrainerBigRace725, "マイル"},
        {msg::kWinJockeyBigRace762, "マイル"},       {msg::kWinTrainerBigRace762, "安田記念"},
        {msg::kWinJockeyBigRace828, "春のグランプリ"}, {msg::kWinTrainerBigRace828, "宝塚記念"},
        {msg::kWinJockeyBigRace1108, "短距離"},      {msg::kWinTrainerBigRace1108, "スプリント"},
        {msg::kWinJockeyBigRace1123, "グランプリ"},  {msg::kWinTrainerBigRace1123, "有馬記念"},
        {msg::kWinJockeyBigRace1082, "３歳牝馬"},    {msg::kWinTrainerBigRace1082, "３歳女王"},
        {msg::kWinJockeyBigRace1095, "３歳の頂点"},  {msg::kWinTrainerBigRace1095, "３歳王者"},
        {msg::kTrainingSaleAttendAsk, "海外の２歳馬"},
        {msg::kTrainingSaleFullAsk, "２歳馬はすでに"},
        {msg::kTrainingSaleConsignAsk, "いま２歳馬は"},
        {msg::kTrainingCatalogueOpen, "来た２歳馬たち"},
    };
    for (const auto& c : cases) {
        const std::string text = GetMessageText(c.message);
        EXPECT_NE(text.find(c.words), std::string::npos) << c.message << ": " << text;
    }
}

// Texts that count the player's years or wins read as a first year and as no wins yet: no "again
// this year" to a player in the first year, no "0 G1 wins" read out as a record; the later years
// and the counted wins keep their forms. The May mating remark announces no season already under
// way (the mares may have been mated in April). The month's travel costs, a line of the report's
// form that names nothing, are told with what travelled; the retirement list says how to choose,
// with the buttons a list of one horse (its card's 決定, the list's OK) or of more (the cards' 印,
// the list's 決定) shows. The first year's change speaks of no stallion imported the year before,
// the first jockey feature of no year ridden before (its top jockey may be a rookie), the
// facilities command of no facility the basic ones (expanded in the first weeks) would belie, and
// the uncle puts up the money the land is bought with rather than giving land the player pays for;
// a neighbour one level ahead in one facility says so of that facility.
TEST_F(MessageFileTest, TextsFitTheFirstYearNoWinsYetAndTheTravelCosts)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_first_year"));
    const struct {
        uint32_t message, years, wins;
        const char* says;
        const char* never;
    } cases[] = {
        {msg::kNewbornsBorn, 0, 0, "仔馬たちが無事に", "今年も"},
        {msg::kNewbornsBorn, 1, 0, "今年も牧場で", "うちの牧場で、"},
        {msg::kNewYearTalk, 0, 0, "今年はお互い", "今年も"},
        {msg::kNewYearTalk, 3, 0, "今年もお互い", "今年は"},
        {msg::kManagerSpringMares, 0, 0, "相手の決まっていない牝馬", "やってきました"},
        {msg::kCharOwner11G1WinMore, 0, 0, "ＧⅠ初勝利", "０勝"},
        {msg::kCharOwner11G1WinMore, 0, 2, "ＧⅠを２勝", "初勝利"},
        {msg::kCharOwner11Hundred, 0, 0, "最初の一勝", "０勝"},
        {msg::kCharOwner13G1WinMore, 0, 0, "並んで走りたい", "０勝"},
        {msg::kCharOwner13G1WinMore, 0, 1, "ＧⅠは１勝", "いつかＧⅠ"},
        {msg::kCharOwner13Hundred, 0, 0, "最初の一勝", "０勝"},
        {msg::kCharOwner23G1WinMore, 0, 0, "まだＧⅠを勝っていない", "０勝"},
        {msg::kCharOwner23Hundred, 0, 0, "まだ勝ち星なし", "０勝"},
        {msg::kCharOwner7G1WinMore, 0, 0, "早くＧⅠを勝って", "０勝"},
        {msg::kCharOwner7Hundred, 0, 0, "最初の一勝", "０勝"},
        {msg::kCharOwner35G1WinMore, 0, 0, "いずれＧⅠを勝って", "０勝"},
        {msg::kCharOwner35G1WinMore, 0, 3, "ＧⅠ３勝", "いずれＧⅠ"},
        {msg::kCharOwner35Hundred, 0, 0, "最初の一勝", "０勝"},
        // The month's travel costs are said with what they were for; a month without none.
        {msg::kBalanceComment, 0, 1000, "輸送費1000万円は、海外への遠征や", "%"},
        {msg::kBalanceComment, 0, 0, "収支報告です", "輸送費"},
        {msg::kTrainingSaleAttendAsk, 0, 0, "輸送費が1000万円", "%"},
        // The retirement list is chosen through the horses' cards: the advisor says so (number 0:
        // the horses listed).
        {msg::kRetireChooseHorses, 0, 2, "馬に「印」を付けて", "「OK」"},
        {msg::kRetireChooseHorses, 0, 1, "引退させるなら「決定」を", "「印」"},
        {msg::kRetireChooseHorses, 0, 1, "一覧の「OK」を", "%"},
        {msg::kStudStallionNoOffer, 0, 0, "今年は海外から", "今年も"},
        {msg::kFeatureJockeyBody, 0, 0, "手綱さばき", "今年も"},
        {msg::kFacilitiesNone, 0, 0, "坂路やトラックコース", "施設がひとつも"},
        {msg::kFarmTalk2, 0, 0, "資金は、わしが出して", "土地をお前さんに譲"},
        {msg::kFarmTalk4, 0, 0, "その資金から払う", "%"},
        {msg::kUncleGreeting, 0, 0, "牧場を開いた", "任せた"},
        // The neighbour is one level ahead in the facility he names, not one step in all.
        {msg::kNeighbourAhead, 0, 0, "そこでは、まだこちらが一歩先", "まだ一歩、こちらが先"},
    };
    for (const auto& c : cases) {
        source_.SetNumber(SubjectKind::Player, 0, 100, c.years);
        g_MessageEngine.SetNumber(c.wins, 0);
        const std::string text = GetMessageText(c.message);
        EXPECT_NE(text.find(c.says), std::string::npos) << c.message << " " << c.years << " " << c.wins << ": " << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << c.message << " " << c.years << " " << c.wins << ": " << text;
    }
}

// Lines that tell what happened say only what did: the closing line of the neighbour's offer
// tells of a mare only when one was bought (number 0: the mares bought); the secretary, who saw
// the uncle at the registration a week before, does not greet him as long unseen; a first win
// (number of starts after the race) or a first graded win is "at last" only after several
// defeats; a rival at a sale calls a lot its n-th choice only within the horses it means to buy
// (numbers 0 and 1), and a lot beyond them, which it still bids on while it is cheap, no choice.
TEST_F(MessageFileTest, LinesSayWhatHappened)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_what_happened"));
    const uint16_t horse = g_MessageEngine.GetSubject(SubjectKind::RaceHorse, 0);
    const struct {
        uint32_t message, number0, number1, starts;
        const char* says;
        const char* never;
    } cases[] = {
        {msg::kMaresDone, 0, 0, 0, "繁殖牝馬は、また", "やってきました"},
        {msg::kMaresDone, 1, 0, 0, "繁殖牝馬がやってきました", "また"},
        {msg::kMaresDone, 2, 0, 0, "繁殖牝馬がやってきました", "また"},
        {msg::kUncleSecretary1, 0, 0, 0, "先日は", "久しぶり"},
        {msg::kWinJockeyFirstWin, 0, 0, 2, "初勝利です", "ようやく"},
        {msg::kWinJockeyFirstWin, 0, 0, 3, "初勝利です", "ようやく"},
        {msg::kWinJockeyFirstWin, 0, 0, 4, "ようやく初勝利", "%"},
        {msg::kWinJockeyGradedAgain, 0, 0, 2, "重賞初制覇", "ようやく"},
        {msg::kWinTrainerGradedAgain, 0, 0, 2, "重賞", "ようやく"},
        {msg::kFoalAuctionBidderOpen1, 2, 3, 0, "狙いの２番手", "本命では"},
        {msg::kFoalAuctionBidderOpen1, 25, 3, 0, "値段しだい", "番手"},
        {msg::kFoalAuctionBidderOpen2, 3, 3, 0, "３番手の馬", "狙いの馬では"},
        {msg::kFoalAuctionBidderOpen2, 36, 3, 0, "安く買えるなら", "番手"},
        {msg::kFoalAuctionBidderBought1, 1, 3, 0, "１番手の狙い", "本命では"},
        {msg::kFoalAuctionBidderBought1, 25, 3, 0, "本命では", "番手"},
        {msg::kFoalAuctionBidderBought2, 2, 3, 0, "２番手の馬", "値段しだい"},
        {msg::kFoalAuctionBidderBought2, 36, 3, 0, "値段しだい", "番手"},
        {msg::kTrainingAuctionBidderOpen1, 2, 3, 0, "狙いの２番手", "本命では"},
        {msg::kTrainingAuctionBidderOpen1, 25, 3, 0, "値段しだい", "番手"},
        {msg::kTrainingAuctionBidderOpen2, 3, 3, 0, "３番手の馬", "狙いの馬では"},
        {msg::kTrainingAuctionBidderOpen2, 36, 3, 0, "安く買えるなら", "番手"},
        {msg::kTrainingAuctionBidderBought1, 1, 3, 0, "１番手の狙い", "本命では"},
        {msg::kTrainingAuctionBidderBought1, 25, 3, 0, "本命では", "番手"},
        {msg::kTrainingAuctionBidderBought2, 2, 3, 0, "２番手の馬", "値段しだい"},
        {msg::kTrainingAuctionBidderBought2, 36, 3, 0, "値段しだい", "番手"},
    };
    for (const auto& c : cases) {
        g_MessageEngine.SetNumber(c.number0, 0);
        g_MessageEngine.SetNumber(c.number1, 1);
        source_.SetNumber(SubjectKind::RaceHorse, horse, 138, c.starts);
        const std::string text = GetMessageText(c.message);
        EXPECT_NE(text.find(c.says), std::string::npos) << c.message << " " << c.number0 << " " << c.starts << ": " << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << c.message << " " << c.number0 << " " << c.starts << ": " << text;
    }
}

// The neighbour speaks of the land as the location map described it to the player who chose it
// (the neighbouring farm stands in the same place): no long hard winter where the map promised a
// mild one.
TEST_F(MessageFileTest, TheNeighbourSpeaksOfTheLandAsTheMapDid)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_land"));
    const uint16_t farm = g_MessageEngine.GetSubject(SubjectKind::Farm, 0);
    const uint32_t mapLines[] = {msg::kPlace0Climate, msg::kPlace1Climate, msg::kPlace2Climate, msg::kPlace3Climate,
                                 msg::kPlace4Climate, msg::kPlace5Climate, msg::kPlace6Climate};
    const char* const shared[] = {"夏も過ごしやすい", "冬も比較的穏やか", "温暖", "冬の積雪は少な",
                                  "風通し", "冬の冷え込み", "雪が少なく"};
    for (uint32_t location = 0; location < 7; ++location) {
        source_.SetNumber(SubjectKind::Farm, farm, 102, location);
        const std::string map = GetMessageText(mapLines[location]), said = GetMessageText(msg::kNeighbourManagerTalk1);
        EXPECT_NE(map.find(shared[location]), std::string::npos) << location << ": " << map;
        EXPECT_NE(said.find(shared[location]), std::string::npos) << location << ": " << said;
        for (const char* harsh : {"厳しい", "冬が長"}) EXPECT_EQ(said.find(harsh), std::string::npos) << location << ": " << said;
    }
}

// The farm manager's answers when the mating screen finds no open mare, or every open one booked,
// outside May are said in any other month, the spring before the births among them: they name
// no season ("until spring" read wrongly in March and April).
TEST_F(MessageFileTest, MatingAnswersOfAnyMonthNameNoSeason)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_seasons"));
    for (const uint32_t message : {msg::kMatingNoneOpen, msg::kMatingAllBooked}) {
        const std::string text = GetMessageText(message);
        ASSERT_FALSE(text.empty()) << message;
        for (size_t i = 0; i < text.size(); ++i) {
            const bool wide = IsSjisLeadByte(uint8_t(text[i])) && i + 1 < text.size();
            const std::string c = text.substr(i, wide ? 2 : 1);
            for (const char* season : {"春", "夏", "秋", "冬"}) EXPECT_NE(c, season) << message << ": " << text;
            i += wide;
        }
    }
}

TEST_F(MessageFileTest, MissingOrDamagedFileGivesEmptyTexts)
{
    Start("message_file_damaged");
    const archive::Bytes whole = archive::ReadWholeFile((dir_ / "FRLDATAA.FRL").string());
    const struct {
        const char* name;
        archive::Bytes bytes;
    } files[] = {
        {"missing", {}},
        {"cut in its directory", archive::Bytes(whole.begin(), whole.begin() + 300)},
        {"cut in its data", archive::Bytes(whole.begin(), whole.end() - 40)},
        {"garbage", archive::Bytes(4000, 0xE5)},
    };
    // The cut falls in the last block of the file.
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        fs::remove(dir_ / "FRLDATAA.FRL");
        if (!f.bytes.empty()) archive::WriteWholeFile((dir_ / "FRLDATAA.FRL").string(), f.bytes);
        OpenMessageEngine(0x8000);
        for (const msg::NamedMessage& m : msg::kAllMessages) {
            const std::string text = GetMessageText(m.id);
            // A file cut in its data keeps the blocks before the cut (in the last one).
            if (!text.empty()) {
                EXPECT_STREQ(f.name, "cut in its data");
                EXPECT_LT(m.id / 1000, LastMessageBlock());
            }
        }
        g_MessageEngine.Close();
    }
}

TEST_F(MessageFileTest, EveryMessageDrawnForPeopleToRead)
{
    ASSERT_NO_FATAL_FAILURE(OpenOverScriptedWorld("message_sheet"));

    // The scripted world's texts where the source speaks of it.
    EXPECT_STREQ(GetMessageText(msg::kSecretaryGreeting),
                 "はじめまして、秋山 ゆかりです。\nオーナーのお役に立てるよう、精一杯がんばります！");
    TellTheWorld(source_, 1);
    EXPECT_STREQ(GetMessageText(msg::kSecretaryKeptThanks),
                 "オーナーにそう言っていただけて、うれしいです。\n引き続きよろしくお願いします！");

    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    canvas.lineStep = 18;
    // As many sheets as the messages fill: messages.png, messages_2.png, ...
    int sheet = 1;
    const auto sheetName = [&sheet] {
        return std::string(FURLONGA_TEST_OUTPUT_DIR) + "/messages" + (sheet > 1 ? "_" + std::to_string(sheet) : "") + ".png";
    };
    g_Screen.BeginEndUpdate(0);
    canvas.FillRect(0, 0, 800, 600, 0, 0, kPaper);
    int y = 4;
    for (const msg::NamedMessage& m : msg::kAllMessages) {
        std::string previous;
        for (int variant = 0; variant < 2; ++variant) {
            TellTheWorld(source_, variant);
            std::string text = GetMessageText(m.id);
            if (m.format) {
                char formatted[600];
                FormatToBuffer(formatted, text.c_str(), "山田 花子", "山田 花子", "山田 花子", 7, 8, 9, 1);
                text = formatted;
            }
            if (text == previous) continue;
            previous = text;
            // A new sheet when the text's lines would not fit below (a long message still fails
            // the check after it on a sheet of its own).
            const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
            if (y > 540 || (y > 4 && y + lines * canvas.lineStep + 22 >= 600)) {
                g_Screen.BeginEndUpdate(1);
                EXPECT_TRUE(plat::headless::WriteFrontBufferPng(sheetName()));
                ++sheet;
                g_Screen.BeginEndUpdate(0);
                canvas.FillRect(0, 0, 800, 600, 0, 0, kPaper);
                y = 4;
            }
            canvas.SetTextColour(4, kLabel, 0);
            PrintAt(&canvas, 4, y, "%u", m.id);
            canvas.SetTextColour(4, kInk, 0);
            canvas.PrintText(60, y, text.c_str(), 0xFFFF);
            y = canvas.pen.y + 22;
            EXPECT_LT(y, 600) << m.name << " runs off the picture";
        }
    }
    g_Screen.BeginEndUpdate(1);
    EXPECT_TRUE(plat::headless::WriteFrontBufferPng(sheetName()));
}

}  // namespace
