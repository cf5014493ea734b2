// The world as message scripts see it. The message engine asks a ScriptDataSource for every
// property of a subject, the player's data, the calendar values and the random draws, and for
// the two standard subjects it sets before each text; the game answers from its tables, the
// tests and the message compiler's checks from a ScriptedDataSource that answers what it is
// told and records every question in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ui/script_properties.h"

class ScriptDataSource {
public:
    virtual ~ScriptDataSource() = default;
    // A number property of a subject (the player: kind Player, id 0). Codes 150..170 of the
    // horse kinds are read from the horse's ability record.
    virtual uint32_t GetNumber(SubjectKind kind, uint16_t id, uint8_t code) = 0;
    // A text property; never null. The engine copies it before asking anything else.
    virtual const char* GetText(SubjectKind kind, uint16_t id, uint8_t code) = 0;
    // Calendar codes 201..206.
    virtual uint32_t GetCalendarValue(uint8_t code) = 0;
    // 1 with `percent` percent probability; 0..n-1 (0 when n < 2).
    virtual uint32_t DrawChance(uint32_t percent) = 0;
    virtual uint32_t DrawBelow(uint32_t n) = 0;
    // The standard subjects of every text: the selected special person (an index 0..2) and
    // the manager of the player's farm.
    virtual uint16_t GetSelectedSpecialPerson() = 0;
    virtual uint16_t GetPlayerFarmManager() = 0;
};

// One question a script asked, as a ScriptedDataSource records it.
struct ScriptQuestion {
    enum class Type : uint8_t { Number, Text, Calendar, Chance, Below, SpecialPerson, FarmManager };
    Type type = Type::Number;
    SubjectKind kind = SubjectKind::Player;
    uint16_t id = 0;
    uint8_t code = 0;
    uint32_t argument = 0;  // the percent or n of a draw

    bool operator==(const ScriptQuestion&) const = default;
};

// Answers what it is told: numbers and texts per (kind, id, code), calendar values per code,
// draws in the order queued; anything not told answers 0 or "". Every question is recorded.
class ScriptedDataSource : public ScriptDataSource {
public:
    void SetNumber(SubjectKind kind, uint16_t id, uint8_t code, uint32_t value);
    void SetText(SubjectKind kind, uint16_t id, uint8_t code, std::string text);
    void SetCalendarValue(uint8_t code, uint32_t value);
    // The answer of the next draw of either kind.
    void QueueDraw(uint32_t value);
    void SetSelectedSpecialPerson(uint16_t index) { specialPerson_ = index; }
    void SetPlayerFarmManager(uint16_t id) { farmManager_ = id; }
    // Forgets every answer and the questions.
    void Reset();

    const std::vector<ScriptQuestion>& Questions() const { return questions_; }
    void ClearQuestions() { questions_.clear(); }

    uint32_t GetNumber(SubjectKind kind, uint16_t id, uint8_t code) override;
    const char* GetText(SubjectKind kind, uint16_t id, uint8_t code) override;
    uint32_t GetCalendarValue(uint8_t code) override;
    uint32_t DrawChance(uint32_t percent) override;
    uint32_t DrawBelow(uint32_t n) override;
    uint16_t GetSelectedSpecialPerson() override;
    uint16_t GetPlayerFarmManager() override;

private:
    using Key = std::tuple<SubjectKind, uint16_t, uint8_t>;
    uint32_t NextDraw();

    std::map<Key, uint32_t> numbers_;
    std::map<Key, std::string> texts_;
    std::map<uint8_t, uint32_t> calendar_;
    std::vector<uint32_t> draws_;
    size_t nextDraw_ = 0;
    uint16_t specialPerson_ = 0;
    uint16_t farmManager_ = 0;
    std::vector<ScriptQuestion> questions_;
};
