// What a message should render, worked out from its source tree rather than its bytes: the
// text the engine must produce for given answers, and the questions it must ask on the way,
// in order. The compiler's render check holds the engine's output against this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source.h"
#include "ui/script_data_source.h"

namespace msgc {

// The world a model render asks: a ScriptDataSource, and the number variables as the caller
// left them before the render.
class ModelWorld : public ScriptDataSource {
public:
    virtual uint32_t InitialNumber(uint8_t index) = 0;
};

// The id a subject slot holds when a check starts a render.
uint16_t ScenarioSlotId(SubjectKind kind, uint8_t slot);

class Model {
public:
    Model(const std::map<uint32_t, const Message*>& messages, ModelWorld& world) : messages_(messages), world_(world) {}

    // The Shift-JIS text of the message, as GetMessageText gives it.
    std::string Render(uint32_t id);
    // The decisions the render took (conditions, sections, draws), one letter or number each.
    const std::string& Path() const { return path_; }

private:
    enum class Flow { Next, Leave };

    void Run(uint32_t id);
    Flow RunBody(const Body& body);
    uint32_t Evaluate(const Expr& e, char* text);
    uint32_t Operand(const msgc::Operand& o, char* text);
    bool Condition(const msgc::Condition& c);
    uint32_t Number(uint8_t index);
    void SetSubject(SubjectKind kind, uint32_t id, uint8_t slot);

    const std::map<uint32_t, const Message*>& messages_;
    ModelWorld& world_;
    std::string out_;
    std::string path_;
    uint32_t numbers_[kScriptNumberCount] = {};
    bool numberSet_[kScriptNumberCount] = {};
    uint16_t slots_[kSubjectKindCount][6] = {};
    uint32_t calls_ = 0;
    uint32_t jumps_ = 0;
};

}  // namespace msgc
