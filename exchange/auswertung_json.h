// The machine-readable evaluation document ("veltrona-evaluation/1") of veltrona-cli:
// construction works with their lines, summary grid, compensation record and deduction, so
// that other programs can read every figure the evaluation view shows.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace veltrona {

class CAbzug;
class CAuswertung;
class IPrompt;

// Writes the document one work at a time, so that only the work at hand is held in memory.
// Texts that are not valid UTF-8 are written with replacement characters.
class CAuswertungJsonWriter {
public:
    explicit CAuswertungJsonWriter(std::ostream& out);
    void AddWork(const CAuswertung& auswertung, const CAbzug& abzug);
    // Closes the document; false when the stream failed at any point.
    bool Finish();

private:
    std::ostream& m_out;
    bool m_firstWork = true;
};

// Imports the archive into a fresh delivered database in a temporary folder, evaluates every
// construction work of it in the order of the archive over its whole range and writes the
// document to out. The questions of the import get their default answers (no rename, no
// position correction); messages go to prompt. The temporary folder is removed again.
bool EvaluateArchive(const std::string& archivePath, std::ostream& out, IPrompt& prompt);
// The same, with the output opened only once the archive is imported, so that a refused
// archive never touches it; openOutput gives nullptr when the output cannot be opened.
bool EvaluateArchive(const std::string& archivePath, const std::function<std::ostream*()>& openOutput,
                     IPrompt& prompt);

} // namespace veltrona
