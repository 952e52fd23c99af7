/*
 * Fills a registry with the completion intents of the task rows, so that each can later be made
 * from its type name and parameters. The intent types come from the cell headers included here,
 * and the registry passed in is the only thing changed.
 */
#include "QuilletWidgetExtension/TaskRowCells/TaskRowIntents.h"

#include "QuilletWidgetExtension/TaskRowCells/ListCellRowIntents.h"
#include "QuilletWidgetExtension/TaskRowCells/LockNewTodayCell.h"
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletLarge2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletLargeTodayCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumTodayCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoDateMedium2002Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"

namespace quillet {

// A new row intent needs its header above and a line here, or this function leaves it out of the
// registry. Type names must differ from one another; titles need not, since
// MediumTodayCaiSeHuaXianIntent shares its title with MediumCaiSeHuaXianIntent. The tests compare
// the number of registered names with their own list.
void registerTaskRowIntents(Platform::AppIntents::IntentRegistry& registry) {
    registerRowIntent<MediumTodayIntent>(registry);
    registerRowIntent<MediumIntent>(registry);
    registerRowIntent<Large3001Intent>(registry);
    registerRowIntent<MediumCaiSeHuaXianIntent>(registry);
    registerRowIntent<CaiSeHuaXianIntent>(registry);
    registerRowIntent<MediumTodayCaiSeHuaXianIntent>(registry);
    registerRowIntent<LargeTodayCaiSeHuaXianIntent>(registry);
    registerRowIntent<Large3001TodayIntent>(registry);
    registerRowIntent<DateMediumIntent>(registry);
    registerRowIntent<NewLockIntent>(registry);
    registerRowIntent<LargeCaiSeHuaXianIntent>(registry);
    registerRowIntent<MyIntent>(registry);
    registerRowIntent<LockIntent>(registry);
}

}  // namespace quillet
