#pragma once

#include <string>

// The deep links that open the phone app from a widget.
namespace quillet {

// The link text as a widget hands it to the system: the text itself when it parses as a URL, else "quillet://"
// (which opens the phone app where it was).
std::string widgetLinkURL(const std::string& text);
// The phone app's detail page of a widget: "quillet://godetail" + widget id + "O" + key (a task key or a day
// text), or "quillet://" when that is no URL (a key with a space, for example).
std::string widgetDetailURL(const std::string& taskKey, const std::string& widgetID);

}  // namespace quillet
