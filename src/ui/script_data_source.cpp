/*
 * Answers script questions from tables filled beforehand and logs them in the order asked. The
 * setters fill maps keyed by kind, id and code, or by code alone for the calendar; setting a key
 * again replaces its earlier answer. The getters append a ScriptQuestion first and then look the
 * answer up, so a question without an answer is logged too.
 */
#include "ui/script_data_source.h"

#include <utility>

void ScriptedDataSource::SetNumber(SubjectKind kind, uint16_t id, uint8_t code, uint32_t value)
{
    numbers_[{kind, id, code}] = value;
}

void ScriptedDataSource::SetText(SubjectKind kind, uint16_t id, uint8_t code, std::string text)
{
    texts_[{kind, id, code}] = std::move(text);
}

void ScriptedDataSource::SetCalendarValue(uint8_t code, uint32_t value) { calendar_[code] = value; }

void ScriptedDataSource::QueueDraw(uint32_t value) { draws_.push_back(value); }

void ScriptedDataSource::Reset()
{
    numbers_.clear();
    texts_.clear();
    calendar_.clear();
    draws_.clear();
    nextDraw_ = 0;
    specialPerson_ = 0;
    farmManager_ = 0;
    questions_.clear();
}

uint32_t ScriptedDataSource::GetNumber(SubjectKind kind, uint16_t id, uint8_t code)
{
    questions_.push_back({ScriptQuestion::Type::Number, kind, id, code, 0});
    // find, unlike operator[], adds no entry for a key that was never set.
    const auto it = numbers_.find({kind, id, code});
    return it == numbers_.end() ? 0 : it->second;
}

const char* ScriptedDataSource::GetText(SubjectKind kind, uint16_t id, uint8_t code)
{
    questions_.push_back({ScriptQuestion::Type::Text, kind, id, code, 0});
    const auto it = texts_.find({kind, id, code});
    // The pointer leads into the stored string and holds until that text is set again or Reset
    // clears the map.
    return it == texts_.end() ? "" : it->second.c_str();
}

uint32_t ScriptedDataSource::GetCalendarValue(uint8_t code)
{
    // Kind and id are fixed fillers here; an expected question compared with this one must carry
    // Player and 0 as well.
    questions_.push_back({ScriptQuestion::Type::Calendar, SubjectKind::Player, 0, code, 0});
    const auto it = calendar_.find(code);
    return it == calendar_.end() ? 0 : it->second;
}

// Both kinds of draw take from this one queue, and the value comes back as queued, not fitted to
// the percent or n: after QueueDraw(7), DrawBelow(3) answers 7. An exhausted queue gives 0.
uint32_t ScriptedDataSource::NextDraw() { return nextDraw_ < draws_.size() ? draws_[nextDraw_++] : 0; }

uint32_t ScriptedDataSource::DrawChance(uint32_t percent)
{
    questions_.push_back({ScriptQuestion::Type::Chance, SubjectKind::Player, 0, kChanceCode, percent});
    return NextDraw();
}

uint32_t ScriptedDataSource::DrawBelow(uint32_t n)
{
    questions_.push_back({ScriptQuestion::Type::Below, SubjectKind::Player, 0, kBelowCode, n});
    return NextDraw();
}

uint16_t ScriptedDataSource::GetSelectedSpecialPerson()
{
    questions_.push_back({ScriptQuestion::Type::SpecialPerson, SubjectKind::SpecialPerson, 0, 0, 0});
    return specialPerson_;
}

uint16_t ScriptedDataSource::GetPlayerFarmManager()
{
    questions_.push_back({ScriptQuestion::Type::FarmManager, SubjectKind::FarmManager, 0, 0, 0});
    return farmManager_;
}
