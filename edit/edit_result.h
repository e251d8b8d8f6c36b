// The outcome of an editing operation: success, or a code with the German message that the
// caller shows. Operations never open a message box themselves.
#pragma once

#include <string>

namespace veltrona {

class IPrompt;

struct [[nodiscard]] EditResult {
    enum class Code { Ok, NotFound, Refused, EngineError };

    Code code = Code::Ok;
    std::string message; // empty on success

    bool Ok() const { return code == Code::Ok; }
    static EditResult Success() { return {}; }
    static EditResult Failure(Code code, std::string message) { return {code, std::move(message)}; }
    // A record operation failed: the batch that runs the step fills in the record layer's message.
    static EditResult RecordFailure() { return {Code::EngineError, {}}; }
};

// Shows the message of a failed result as record operations show their errors; true when
// the result was a success. The one way callers with a user turn a result into a message.
bool ShowFailure(IPrompt& prompt, const EditResult& result);

} // namespace veltrona
