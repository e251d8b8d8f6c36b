// A database folder with a master built for the test, and the application started on it
// with a scripted prompt and a profile of its own.
#pragma once

#include "tests/support/fixture_db.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

#include <QSettings>
#include <functional>
#include <memory>

namespace veltrona::test {

class CAppFixture {
public:
    // fill adds the records of the master through a fixture database.
    explicit CAppFixture(const std::function<void(CFixtureDb&)>& fill);
    ~CAppFixture();

    // Starts the program on the folder; false when start-up ended it.
    bool Start();
    CVeltronaApp& App() { return *m_app; }
    CScriptedPrompt& Prompt() { return m_prompt; }
    QSettings& Profile() { return *m_profile; }
    const CTempFolder& Folder() const { return m_folder; }
    std::string Master() const { return m_folder.File("Veltrona.mdb"); }
    std::string Working() const { return m_folder.File("temp.mdb"); }

    // A widget of the main window by its objectName.
    template <class W> W* Find(const QString& name) { return App().Frame().findChild<W*>(name); }

private:
    CTempFolder m_folder;
    CScriptedPrompt m_prompt;
    std::unique_ptr<QSettings> m_profile;
    std::unique_ptr<CVeltronaApp> m_app;
};

} // namespace veltrona::test
