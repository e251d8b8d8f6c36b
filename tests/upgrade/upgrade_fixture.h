// Shared set-up of the upgrade tests: one delivered database as the reference, old files
// built from it in a fresh folder per test, and a dialog that records what it was shown.
#pragma once

#include "core/engine/database.h"
#include "core/upgrade/update_check.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "tests/upgrade/old_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace veltrona::test {

class CRecordingDialog : public IUpdateDialog {
public:
    explicit CRecordingDialog(bool answer = true) : m_answer(answer) {}
    bool AskForUpdate() override {
        ++m_asked;
        return m_answer;
    }
    void ShowStatus(const std::string& text) override { m_statuses.push_back(text); }

    int Asked() const { return m_asked; }
    const std::vector<std::string>& Statuses() const { return m_statuses; }

private:
    bool m_answer;
    int m_asked = 0;
    std::vector<std::string> m_statuses;
};

class UpgradeFixture {
public:
    static const std::string& ReferencePath(); // the delivered database, built once
    static const std::string& Password();

    // A file of that version in this test's folder, opened in db.
    void OpenOld(int version, const std::string& name = "old.mdb");
    // Runs the check (and upgrade, when the dialog agrees) on the open file.
    UpdateOutcome RunCheck(CRecordingDialog& dialog);
    // Closes and opens the file again, as a later run would see it.
    void Reopen();

    CTempFolder folder;
    CScriptedPrompt prompt;
    CDatabase db;
    std::string path;
};

} // namespace veltrona::test
