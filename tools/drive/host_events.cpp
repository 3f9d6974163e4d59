/*
 * Turns what happened in the window and its host into JSON objects for the trace. EventLine picks
 * the form by the type held in the event, leaving messages, file dialogs and merges to their own
 * functions and building the shorter ones in place. HandlerLine and ChangeLine describe a widget
 * instead of a host event. No state is kept between calls, and members appear in the order they
 * are added.
 */
#include "host_events.h"

#include <type_traits>

#include "json.h"

namespace mobstat::drive {

namespace {

using json::Object;
using json::Quote;

std::string IconName(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::Information:
      return "information";
    case ui::Icon::Warning:
      return "warning";
    case ui::Icon::Error:
      return "error";
    case ui::Icon::None:
      return "none";
  }
  // Reached only by a value outside the listed enumerators; without it the function could end with
  // no return value.
  return "none";
}

std::string AnswerName(ui::Answer answer) {
  switch (answer) {
    case ui::Answer::Ok:
      return "ok";
    case ui::Answer::Yes:
      return "yes";
    case ui::Answer::No:
      return "no";
    case ui::Answer::Cancel:
      return "cancel";
  }
  return "ok";
}

std::string ButtonsName(ui::Buttons buttons) {
  switch (buttons) {
    case ui::Buttons::Ok:
      return "ok";
    case ui::Buttons::YesNo:
      return "yesno";
    case ui::Buttons::YesNoCancel:
      return "yesnocancel";
  }
  return "ok";
}

std::string Message(const ui::MessageShown& shown) {
  const ui::MessageRequest& r = shown.request;
  Object event;
  // A missing title is written as null here, while Dialog leaves the member out.
  event.add("event", Quote("msgbox"))
      .add("title", r.title ? Quote(*r.title) : json::kNull)
      .add("text", Quote(r.text))
      .add("icon", Quote(IconName(r.icon)))
      .add("buttons", Quote(ButtonsName(r.buttons)));
  // A box with three buttons reports cancel as its default whatever noIsDefault says. For the
  // others the member appears only when No is the default, so a plain yes/no box has no "default"
  // at all.
  if (r.buttons == ui::Buttons::YesNoCancel)
    event.add("default", Quote("cancel"));
  else if (r.noIsDefault)
    event.add("default", Quote("no"));
  return event.add("answer", Quote(AnswerName(shown.answer))).str();
}

std::string Dialog(const ui::DialogShown& shown) {
  const ui::FileDialogRequest& r = shown.request;
  json::Array filter;
  // Each filter becomes a pair of description and pattern, so one entry for text files would read
  // [["Text","*.txt"]].
  for (const auto& [description, pattern] : r.filter)
    filter.add(json::Array().add(Quote(description)).add(Quote(pattern)).str());
  json::Array options;
  // Only the options that are set are listed; with neither set the array is empty, but the member
  // is still written.
  if (r.overwritePrompt) options.add(Quote("overwrite-prompt"));
  if (r.pathMustExist) options.add(Quote("path-must-exist"));
  const bool open = r.mode == ui::FileDialogRequest::Mode::Open;
  Object event;
  event.add("event", Quote("dialog")).add("kind", Quote(open ? "open" : "save"));
  if (r.title) event.add("title", Quote(*r.title));
  return event.add("filter", filter.str())
      .add("file", Quote(r.file))
      .add("options", options.str())
      .add("answer", Quote(shown.answer))
      .str();
}

// Any side other than Edit is written as "upstream".
std::string SideName(ui::MergeSide side) {
  return side == ui::MergeSide::Edit ? "edit" : "upstream";
}

std::string Merge(const ui::MergeShown& shown) {
  const ui::MergeRequest& r = shown.request;
  json::Array conflicts;
  // A conflict without a base value gets null, which keeps it apart from a base that is an empty
  // text.
  for (const ui::MergeConflict& c : r.conflicts)
    conflicts.add(Object()
                      .add("page", json::Number(c.page))
                      .add("id", Quote(c.id))
                      .add("column", json::Number(c.column))
                      .add("base", c.base ? Quote(*c.base) : json::kNull)
                      .add("original", Quote(c.original))
                      .add("edit", Quote(c.edit))
                      .str());
  // Stays null when the merge got no answer. An answer with no resolutions is still an object,
  // with an empty array.
  std::string answer = json::kNull;
  if (shown.answer) {
    // The sides are written in their stored order without page or column, so their position is all
    // that tells them apart.
    json::Array resolutions;
    for (const ui::MergeSide side : shown.answer->resolutions)
      resolutions.add(Quote(SideName(side)));
    answer = Object()
                 .add("drop", json::Bool(shown.answer->dropRemovedUpstream))
                 .add("resolutions", resolutions.str())
                 .str();
  }
  // json::Number takes a signed long long, so sizes are converted explicitly. The conflicts are
  // written out in full; the other groups appear as counts only.
  const auto count = [](std::size_t n) { return json::Number(static_cast<long long>(n)); };
  return Object()
      .add("event", Quote("merge"))
      .add("taken", count(r.taken))
      .add("kept", count(r.kept))
      .add("conflicts", conflicts.str())
      .add("added", count(r.added.size()))
      .add("removedUpstream", count(r.removedUpstream.size()))
      .add("removedInEdit", count(r.removedInEdit.size()))
      .add("answer", answer)
      .str();
}

}  // namespace

std::string EventLine(const ui::HostEvent& event) {
  // The lambda is compiled once for each type the event can hold. The branches have to be "if
  // constexpr", because each uses members that the other types lack.
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ui::MessageShown>) {
          return Message(e);
        } else if constexpr (std::is_same_v<E, ui::DialogShown>) {
          return Dialog(e);
        } else if constexpr (std::is_same_v<E, ui::WindowRaised>) {
          return Object()
              .add("event", Quote("raise"))
              .add("restored", json::Bool(e.restored))
              .str();
        } else if constexpr (std::is_same_v<E, ui::TextRefused>) {
          return Object()
              .add("event", Quote("refused"))
              .add("widget", Quote(e.widget))
              .add("text", Quote(e.characters))
              .str();
        } else if constexpr (std::is_same_v<E, ui::DifferenceListShown>) {
          // Gives the number of rows, not their contents; the answer is null if none was given.
          return Object()
              .add("event", Quote("difflist"))
              .add("rows", json::Number(static_cast<long long>(e.rows.size())))
              .add("answer", e.answer ? json::Number(*e.answer) : json::kNull)
              .str();
        } else if constexpr (std::is_same_v<E, ui::MergeShown>) {
          return Merge(e);
        } else {
          // Makes a new event type without a branch of its own fail to compile here, instead of
          // being reported as "closed".
          static_assert(std::is_same_v<E, ui::WindowClosed>);
          return Object().add("event", Quote("closed")).str();
        }
      },
      event);
}

// The parameters are those the runner passes to its observer, in the same order.
std::string HandlerLine(const ui::Widget& widget, ui::Event on, std::string_view handler,
                        int depth) {
  return Object()
      .add("event", Quote("handler"))
      .add("widget", Quote(widget.name()))
      .add("on", Quote(ui::EventName(on)))
      .add("handler", Quote(handler))
      .add("depth", json::Number(depth))
      .str();
}

std::string ChangeLine(const ui::Widget& widget) {
  std::string value = json::kNull;
  // The casts are unchecked and rely on kind() matching the widget's real class. Kinds without a
  // case keep the null value.
  switch (widget.kind()) {
    case ui::Kind::TextBox:
      value = Quote(static_cast<const ui::TextBox&>(widget).text());
      break;
    case ui::Kind::Label:
      value = Quote(static_cast<const ui::Label&>(widget).caption());
      break;
    case ui::Kind::ListBox:
    case ui::Kind::ComboBox:
      // Both list kinds share ItemList, so one cast serves them; -1 means that nothing is
      // selected.
      value = json::Number(static_cast<const ui::ItemList&>(widget).selectedIndex());
      break;
    case ui::Kind::CheckBox:
      value = json::Number(static_cast<const ui::CheckBox&>(widget).value());
      break;
    default:
      break;
  }
  return Object()
      .add("event", Quote("change"))
      .add("widget", Quote(widget.name()))
      .add("value", value)
      .str();
}

}  // namespace mobstat::drive
