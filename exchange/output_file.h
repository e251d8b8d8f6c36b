// COutputFile: every file the program writes (archives, tables, JSON, PDF) goes through here,
// so that a refused input, a kill or a full disk never destroys what was at the path before.
// A regular file is written beside the target under a temporary name, flushed to the disk
// and renamed over the target only when complete. A device, a pipe or "-" (standard output)
// is written in place and never removed. Nothing but the own temporary files are ever
// removed: this one, and those of the same target that killed runs left behind.
#pragma once

#include "exchange/fd_stream.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace veltrona {

class COutputFile {
public:
    explicit COutputFile(std::string target);
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;
    // Removes the temporary file of an output that was not committed.
    ~COutputFile();

    // Checks the target and opens the stream; false with Error() set. Opening touches no
    // existing file: a regular target stays as it is until Commit.
    bool Open();
    std::ostream& Stream();
    // Flushes and closes the stream and puts the file in place; false with Error() set (the
    // target is then as it was before).
    bool Commit();
    // Gives up an output that is not to be committed; the target stays as it was. When the
    // stream had failed, Error() names the system's reason, so the caller can say why.
    void Discard();
    // A German text naming the path and the system's reason.
    const std::string& Error() const { return m_error; }

    // Standard output, a device or a pipe: written in place, so an existing one is no
    // file to protect from overwriting.
    static bool IsWrittenInPlace(const std::string& target);
    // An existing file that writing would replace (the cases that need a "--force").
    static bool WouldReplaceFile(const std::string& target);

private:
    bool Fail(int errorNumber);
    void CloseFile();

    std::string m_target;
    std::string m_final;     // the target with symbolic links resolved
    std::string m_temporary; // empty when written in place
    int m_fd = -1;           // the temporary file (held locked while it lives) or the device
    std::unique_ptr<CFdStream> m_stream;
    bool m_toStdout = false;
    bool m_open = false;
    std::string m_error;
};

// Opens target, runs write on its stream and commits; false (with a message in error when
// given) when the target cannot be written, write returns false or the stream failed.
bool WriteOutput(const std::string& target, const std::function<bool(std::ostream&)>& write,
                 std::string* error = nullptr);

} // namespace veltrona
