/*
 * Plays the user for code that shows messages or asks for a text or a file. Expectations and
 * answers wait in queues and are taken from the front, so a test must queue them in the order the
 * program will ask. Messages and file choices are recorded before they are matched or answered, so
 * the look-back methods also find unexpected ones. Failures are reported without stopping the code
 * under test, which still gets an answer and runs on.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace tv::test {

// An expectation still queued when the object goes is a message that never came; each one is
// reported.
ScriptedUi::~ScriptedUi()
{
    for (const auto& e : expected_)
        ADD_FAILURE() << "message not shown: " << e.parts.join(QStringLiteral(" | ")).toStdString();
}

namespace {
// Static, because callers get a reference that must outlive the call.
const ShownMessage& geenMelding()
{
    static const ShownMessage geen{{}, 0, {}};
    return geen;
}
} // namespace

const ShownMessage& ScriptedUi::lastShown() const
{
    if (shown_.empty()) {
        ADD_FAILURE() << "no message was shown (looked for the last one)";
        return geenMelding();
    }
    return shown_.back();
}

const AskedFile& ScriptedUi::lastAskedFile() const
{
    static const AskedFile geen;
    if (asked_.empty()) {
        ADD_FAILURE() << "no file or folder choice was asked (looked for the last one)";
        return geen;
    }
    return asked_.back();
}

const ShownMessage& ScriptedUi::shownAt(std::size_t i) const
{
    // The index is unsigned, so only the upper bound needs a check: with 2 messages shown, 2 is
    // the first index refused.
    if (i >= shown_.size()) {
        ADD_FAILURE() << "no message " << i << " (0 = the first): " << shown_.size() << " shown";
        return geenMelding();
    }
    return shown_[i];
}

void ScriptedUi::expectMessage(const QString& part, int answer) { expected_.push_back({{part}, answer}); }

void ScriptedUi::expectOneOf(const QStringList& parts, int answer) { expected_.push_back({parts, answer}); }

// Expectations dropped here are no longer reported by the destructor. The free mode in `vrij_`
// stays as it was.
void ScriptedUi::clear()
{
    expected_.clear();
    files_.clear();
    texts_.clear();
    shown_.clear();
    asked_.clear();
}

int ScriptedUi::message(QWidget*, const QString& text, int flags, const QString& title)
{
    if (vrij_ && expected_.empty()) {
        shown_.push_back({text, flags, title});
        // The low three bits choose the button set and higher flags are masked off: 36 & 7 gives
        // 4.
        switch (flags & 7) {
        case ui::vbOKCancel:
        case ui::vbYesNoCancel:
        case ui::vbRetryCancel: return ui::vbCancel;
        case ui::vbAbortRetryIgnore: return ui::vbAbort;
        case ui::vbYesNo: return ui::vbNo;
        default: return ui::vbOK;
        }
    }

    shown_.push_back({text, flags, title});
    const auto past = [&](const Expected& e) {
        for (const QString& p : e.parts)
            if (text.contains(p))
                return true;
        return false;
    };
    // Only the front expectation is compared, and a message that misses it leaves it queued for
    // the next one.
    if (expected_.empty() || !past(expected_.front())) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString()
                      << (expected_.empty() ? std::string() :  " (expected: " + expected_.front().parts.join(QStringLiteral(" | ")).toStdString() + ")");
        switch (flags & 7) {
        case ui::vbOKCancel: return ui::vbOK;
        case ui::vbAbortRetryIgnore: return ui::vbAbort;
        case ui::vbYesNoCancel:
        case ui::vbYesNo: return ui::vbYes;
        case ui::vbRetryCancel: return ui::vbRetry;
        default: return ui::vbOK;
        }
    }
    const int answer = expected_.front().answer;
    expected_.pop_front();
    return answer;
}

bool ScriptedUi::inputText(QWidget*, const QString& prompt, const QString&, QString& value)
{
    if (texts_.empty()) {
        if (vrij_)
            return false;
        ADD_FAILURE() << "unexpected question: " << prompt.toStdString();
        return false;
    }
    // A copy, not a reference: the queue's element is gone after the pop. The caller's value
    // changes only when the answer is ok.
    auto [text, ok] = texts_.front();
    texts_.pop_front();
    if (ok)
        value = text;
    return ok;
}

QString ScriptedUi::nextFile(AskedFile asked)
{
    asked_.push_back(std::move(asked));
    if (files_.empty()) {
        if (vrij_)
            return {};
        ADD_FAILURE() << "unexpected file or folder choice";
        return {};
    }
    QString f = files_.front();
    files_.pop_front();
    return f;
}

} // namespace tv::test
