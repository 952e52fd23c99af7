#pragma once

// WidgetManager, the data layer's class-level operations, whole: it reads, caches and rewrites the phone app's
// task documents, records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Each concern has its own header; include the one you use.

#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
