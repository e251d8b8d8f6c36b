/*
 * Fills a temporary fixture database, copies it in as the folder's master, and then builds the
 * application on that folder with its own ini profile and scripted prompt. Start launches it
 * there.
 */
#include "tests/ui/app_fixture.h"

#include <filesystem>

namespace veltrona::test {

CAppFixture::CAppFixture(const std::function<void(CFixtureDb&)>& fill) {
    {
        CFixtureDb source;
        if (fill)
            fill(source);
        // The fixture database is closed before its file is copied to the master.
        source.Db().Close();
        std::filesystem::copy_file(source.Path(), Master());
    }
    m_profile = std::make_unique<QSettings>(QString::fromStdString(m_folder.File("profile.ini")),
                                            QSettings::IniFormat);
    m_app = std::make_unique<CVeltronaApp>(m_prompt, *m_profile);
    m_app->SetDbFolderOverride(m_folder.Path());
}

CAppFixture::~CAppFixture() {
    // The application ends first, while the profile and folder still exist.
    m_app.reset();
}

bool CAppFixture::Start() {
    return m_app->Start(m_folder.Path());
}

} // namespace veltrona::test
