#include "app/cli/cli_database.h"

#include <cstdio>
#include <filesystem>

namespace veltrona::cli {

CCliDatabase::CCliDatabase(const CliArgs& args, bool answerYes)
    : m_programFolder(ProgramFolder()), m_prompt(answerYes),
      m_document(std::make_unique<CVeltronaDoc>(m_prompt, m_settings)) {
    if (!args.dbFolder.empty())
        m_document->SetDbFolderOverride(args.dbFolder);
}

CCliDatabase::~CCliDatabase() {
    if (m_open) {
        m_document->Db().SetModified(false); // unsaved changes of a failed command are dropped
        m_document->Close();
    }
}

bool CCliDatabase::Open() {
    m_open = m_document->Start(m_programFolder) == CVeltronaDoc::StartResult::Opened;
    return m_open;
}

bool CCliDatabase::Save() { return m_document->Save(); }

} // namespace veltrona::cli
