// Where the program finds its folders once installed: the names that pick the user's folders,
// and the per-user database folder that stands in for the program folder's "db" when the
// program folder cannot be written.
#pragma once

#include "core/user_db_folder.h"

#include <string>

namespace veltrona {

// The organisation and application names behind the per-user folders and settings; both
// programs set the same ones so that they share one database folder.
void SetProgramNames();

// The user's database folder and the delivered database of an installed program
// (PREFIX/bin → PREFIX/share/veltrona/db/Veltrona.mdb); an empty folder when the program
// folder can be written and is no installed one (a development build), which then keeps
// its own "db".
SUserDbFolder InstalledUserDbFolder(const std::string& programFolder);

} // namespace veltrona
