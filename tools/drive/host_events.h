#pragma once
// The event lines: what the scripted host was asked, as it happened.

#include <string>
#include <string_view>

#include "ui/scripted_host.h"
#include "ui/widget_model.h"

namespace mobstat::drive {

// One {"event":...} object for a host event.
std::string EventLine(const ui::HostEvent& event);
// {"event":"handler","widget":W,"on":E,"handler":H,"depth":D}: a handler run of the trace.
// A value change as the trace reports it with `trace all`: the widget and its new value (text,
// caption, selected index or check box value; null for a click of a button or menu item).
std::string ChangeLine(const ui::Widget& widget);
std::string HandlerLine(const ui::Widget& widget, ui::Event on, std::string_view handler,
                        int depth);

}  // namespace mobstat::drive
