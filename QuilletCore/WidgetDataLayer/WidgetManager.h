#pragma once

// WidgetManager, the data layer's class-level operations, whole: it reads, caches and rewrites the phone app's
// task documents, records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Each concern has its own header; include the one you use.

#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerOptionDocuments.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerV394Projection.h"
