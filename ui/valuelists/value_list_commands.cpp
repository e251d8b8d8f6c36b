#include "ui/valuelists/value_list_commands.h"

#include "resources/resource_ids.h"
#include "ui/main_frame.h"
#include "ui/valuelists/value_list_dialog.h"
#include "ui/veltrona_app.h"

namespace veltrona {

void RegisterValueListCommands(CMainFrame& frame, CVeltronaApp& app) {
    static constexpr std::pair<int, int> kCommands[] = {
        {res::ID_AUFTRAGGEBER, 133}, {res::ID_AUFTRAGNEHMER, 189}, {res::ID_GEGENPOL, 190},
        {res::ID_GERAETETYP, 191},   {res::ID_LZA, 192},           {res::ID_MESSMETHODE, 202},
        {res::ID_ORT, 203},          {res::ID_QSNR, 197},          {res::ID_TPD, 193},
        {res::ID_ZTVA, 195},         {res::ID_ZTVT, 194},
    };
    for (const auto& [command, dialog] : kCommands)
        frame.SetFrameCommand(command, [&frame, &app, dialog = dialog] {
            CValueListDialog valueList(app.Db(), dialog, &frame);
            valueList.exec();
        });
}

} // namespace veltrona
