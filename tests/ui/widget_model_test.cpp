// The event rules of the widget model, on free-standing widgets.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ui/widget_model.h"

namespace mobstat::ui {
namespace {

// gtest builds a new fixture for each test, so each starts with a fresh runner. The widgets are
// locals of the test body and are gone before the runner they were given.
class WidgetRules : public ::testing::Test {
 protected:
  HandlerRunner runner;
};

TEST_F(WidgetRules, TextChangeRunsHandlerOnlyWhenTheTextChanges) {
  TextBox box(runner, "Text0", {}, 4);
  int runs = 0;
  std::string seen;
  Bind(box, Event::Change, "test", [&] {
    ++runs;
    seen = box.text();
  });
  box.setText("1");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, "1");  // ran before the setter returned, with the new text
  box.setText("1");
  EXPECT_EQ(runs, 1);
  // Disabled, locked and hidden boxes follow the same rule.
  box.setEnabled(false);
  box.setLocked(true);
  box.setVisible(false);
  box.setText("2");
  EXPECT_EQ(runs, 2);
}

TEST_F(WidgetRules, TextSetByCodeIsKeptWholeBeyondTheMaximumLength) {
  TextBox box(runner, "Text2(5)", {}, 7);
  int runs = 0;
  Bind(box, Event::Change, "test", [&] { ++runs; });
  // Nine characters against a maximum of 7: the limit does not apply to text set by code.
  box.setText("123456789");
  EXPECT_EQ(box.text(), "123456789");
  // Had the setter cut the first text to seven characters, this call would change nothing and the
  // count would end at 1 instead of 2.
  box.setText("1234567");  // what a cut would have left: a change
  box.setText("1234567");
  EXPECT_EQ(runs, 2);
  TextBox name(runner, "Text2(19)", {}, 2);
  name.setText("表示名");
  EXPECT_EQ(name.text(), "表示名");
}

// Setting "abc" starts a first run, which records "abc" and sets "1"; that starts a second run
// inside the first, which records "1" and sets nothing more. The condition in the handler is what
// ends the chain.
TEST_F(WidgetRules, HandlerThatSetsItsOwnBoxNestsUntilTheTextIsStable) {
  TextBox box(runner, "Text0", {}, 4);
  std::vector<std::string> runs;
  Bind(box, Event::Change, "test", [&] {
    runs.push_back(box.text());
    if (box.text() != "1") box.setText("1");
  });
  box.setText("abc");
  EXPECT_EQ(runs, (std::vector<std::string>{"abc", "1"}));
  EXPECT_EQ(box.text(), "1");
}

// Each handler flips the other box, so no set ever meets an equal text: a becomes "1", b "1", a
// "0", b "0", a "1" and so on. Only the runner's bound on nesting can end this, and it does so
// with a Failure that the outermost setText passes on.
TEST_F(WidgetRules, EndlessChainFailsWithNestingBoundInsteadOfOverflowing) {
  TextBox a(runner, "a", {}, std::nullopt);
  TextBox b(runner, "b", {}, std::nullopt);
  Bind(a, Event::Change, "test", [&] { b.setText(b.text() == "1" ? "0" : "1"); });
  Bind(b, Event::Change, "test", [&] { a.setText(a.text() == "1" ? "0" : "1"); });
  try {
    a.setText("1");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), errnum::kNestingTooDeep);
  }
  // The count has to come back to 0 while the exception passes through the nested runs; any
  // remainder would bring the bound closer for later chains on the same runner.
  EXPECT_EQ(runner.depth(), 0);  // unwound completely
}

TEST_F(WidgetRules, LongChainThatEndsHasHeadroomBelowTheNestingBound) {
  // Sixty boxes, each setting the next: a deep but finite chain, deeper than any the window
  // runs today, must complete.
  constexpr int kChain = 60;
  std::vector<std::unique_ptr<TextBox>> boxes;
  for (int i = 0; i < kChain; ++i)
    boxes.push_back(
        std::make_unique<TextBox>(runner, "box" + std::to_string(i), Appearance{}, std::nullopt));
  int deepest = 0;
  for (int i = 0; i < kChain; ++i) {
    // The index is captured by value because the loop is over by the time the handlers run; the
    // boxes and the maximum are shared by reference.
    Bind(*boxes[i], Event::Change, "test", [&, i] {
      deepest = std::max(deepest, runner.depth());
      if (i + 1 < kChain) boxes[i + 1]->setText("x");
    });
  }
  boxes[0]->setText("x");
  // The depth counts the run in progress, so box 0 sees 1, box 1 sees 2 and the last of the sixty
  // sees 60.
  EXPECT_EQ(deepest, kChain);
  EXPECT_EQ(boxes[kChain - 1]->text(), "x");
  EXPECT_EQ(runner.depth(), 0);
}

TEST_F(WidgetRules, SelectedIndexRunsClickOnlyOnChangeAndRefusesOutOfRange) {
  ListBox list(runner, "List2N", {});
  int clicks = 0;
  Bind(list, Event::Click, "test", [&] { ++clicks; });
  for (const char* s : {"a", "b", "c", "d"}) list.addItem(s);
  EXPECT_EQ(clicks, 0);  // items run no handler
  list.setSelectedIndex(3);
  list.setSelectedIndex(3);
  EXPECT_EQ(clicks, 1);
  // -1 stands for no selection and is a valid value; going from 3 to -1 is a change, so the click
  // handler runs a second time.
  list.setSelectedIndex(-1);
  EXPECT_EQ(clicks, 2);
  // Four items allow -1 to 3, so -2 and 4 are the nearest values outside. ADD_FAILURE does not
  // leave the test, so the second value is tried even if the first is wrongly accepted.
  for (int bad : {-2, 4}) {
    try {
      list.setSelectedIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), errnum::kInvalidValue);
    }
  }
}

TEST_F(WidgetRules, ItemsMoveOnInsertAndRemoveWithoutHandlers) {
  ListBox list(runner, "List2N", {});
  int clicks = 0;
  Bind(list, Event::Click, "test", [&] { ++clicks; });
  for (const char* s : {"header", "one", "two"}) list.addItem(s);
  list.removeItem(0);
  list.insertItem(0, "モンスター表示名");
  EXPECT_EQ(list.items(), (std::vector<std::string>{"モンスター表示名", "one", "two"}));
  // Reading at -1 gives an empty text and not a failure, so a caller can ask for the selected item
  // without checking for a selection first.
  EXPECT_EQ(list.item(-1), "");
  EXPECT_EQ(clicks, 0);
  ListBox empty(runner, "List2N", {});
  try {
    // Removing from an empty list fails with kInvalidCall, a different number from the
    // kInvalidValue of a selection out of range.
    empty.removeItem(0);
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), errnum::kInvalidCall);
  }
  ComboBox combo(runner, "Combo2EL", {});
  combo.setItemText(0, "a");  // at the count: appended
  // Index 0 exists by now, so the same call replaces the item instead of appending a second one.
  combo.setItemText(0, "b");
  EXPECT_EQ(combo.items(), (std::vector<std::string>{"b"}));
}

TEST_F(WidgetRules, FindPrefixGivesFirstFromTopIgnoringCase) {
  ListBox list(runner, "List1L3", {});
  for (const char* s : {"header", "123", "12", "abc", "ＡＢＣ", "Abd"}) list.addItem(s);
  // The expected index is the first match from the top. "aBd" passes over "abc" at 3 and finds
  // "Abd" at 5. Folding changes case but not width, so "ABC" stops at the half-width item 3 and
  // the full-width query at item 4.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 1},  // prefix match: 123 stands above 12
      {"123", 1}, {"124", -1}, {"", 0},
      {"ABC", 3}, {"aBd", 5},  {"ａｂｃ", 4},  // full-width letters fold too
      {"ab", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(list.findPrefix(c.text), c.expected) << c.text;
  // The index follows later changes of the items.
  list.removeItem(1);
  // With "123" gone, "12" itself has moved up from index 2 to 1.
  EXPECT_EQ(list.findPrefix("12"), 1);
  list.insertItem(0, "120");
  EXPECT_EQ(list.findPrefix("12"), 0);
  list.clear();
  // The empty text matched item 0 above; with no items left there is nothing to match.
  EXPECT_EQ(list.findPrefix(""), -1);
  list.addItem("9");
  EXPECT_EQ(list.findPrefix("9"), 0);
}

TEST_F(WidgetRules, SelectByTextNeedsWholeTextAndKeepsSelectionOtherwise) {
  ListBox list(runner, "List1L2", {});
  for (const char* s : {"ID", "1001", "1002", "1002"}) list.addItem(s);
  int clicks = 0;
  Bind(list, Event::Click, "test", [&] { ++clicks; });
  // Two items equal "1002"; the upper one, at index 2, is selected, and this change of selection
  // runs the click handler.
  list.setText("1002");
  EXPECT_EQ(list.selectedIndex(), 2);
  // As a prefix "100" would match "1001" at index 1, but selecting by text takes whole items only.
  list.setText("100");  // no whole match: selection stays
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetRules, CheckBoxSliderAndLabelRules) {
  CheckBox check(runner, "Check1(0)", {}, "非移動");
  int clicks = 0;
  Bind(check, Event::Click, "test", [&] { ++clicks; });
  check.setValue(1);
  check.setValue(1);
  EXPECT_EQ(clicks, 1);
  Slider slider(runner, "Slider0", {});
  slider.setMaximum(3);
  // The maximum itself is allowed, so 3 passes and 4 is refused.
  slider.setValue(3);
  try {
    slider.setValue(4);
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), errnum::kInvalidValue);
  }
  Label label(runner, "Label1L3", {}, "");
  int changes = 0;
  Bind(label, Event::Change, "test", [&] { ++changes; });
  // The caption starts empty, so "1001" is a change, its repetition is none, and going back to
  // empty is the second change.
  label.setCaption("1001");
  label.setCaption("1001");
  label.setCaption("");
  EXPECT_EQ(changes, 2);
}

TEST_F(WidgetRules, BindTakesOneHandlerPerWidgetAndOnlyForItsKindsEvent) {
  TextBox box(runner, "Text0", {}, 4);
  Slider slider(runner, "Slider0", {});
  Bind(box, Event::Change, "first", [] {});
  EXPECT_THROW(Bind(box, Event::Change, "second", [] {}), std::logic_error);
  // The refused second Bind must leave the first binding in place.
  EXPECT_EQ(box.binding(Event::Change)->handler, "first");
  TextBox other(runner, "Text1", {}, 4);
  // Four refusals with the same exception type: a text box has no click, a slider no change, a
  // handler without a function is not accepted, and a plain list has no pick.
  EXPECT_THROW(Bind(other, Event::Click, "click", [] {}), std::logic_error);
  EXPECT_THROW(Bind(slider, Event::Change, "change", [] {}), std::logic_error);
  EXPECT_THROW(Bind(other, Event::Change, "empty", Handler()), std::logic_error);
  ListBox list(runner, "List2N", {});
  EXPECT_THROW(Bind(list, Event::Pick, "pick", [] {}), std::logic_error);
  // One handler per event: a drop-down list takes a click and a pick handler side by side.
  ComboBox combo(runner, "Combo1SC", {});
  Bind(combo, Event::Click, "click", [] {});
  Bind(combo, Event::Pick, "pick", [] {});
  EXPECT_THROW(Bind(combo, Event::Pick, "pick again", [] {}), std::logic_error);
  EXPECT_EQ(combo.binding(Event::Click)->handler, "click");
  EXPECT_EQ(combo.binding(Event::Pick)->handler, "pick");
}

TEST_F(WidgetRules, APickHandlerRunsOnTheUsersPickOnlyNeverOnASelectionByCode) {
  ComboBox combo(runner, "Combo1RA", {});
  for (const char* entry : {"無", "不死"}) combo.addItem(entry);
  int picks = 0;
  Bind(combo, Event::Pick, "pick", [&] { ++picks; });
  // The selection does change here, but the pick handler stays silent: its event is tied to
  // picked() and not to the index.
  combo.setSelectedIndex(1);
  EXPECT_EQ(picks, 0);
  combo.picked();
  combo.picked();  // the same item again is a pick too
  EXPECT_EQ(picks, 2);
}

TEST_F(WidgetRules, ObserverSeesEveryHandlerRunWithItsDepthBeforeItRuns) {
  TextBox a(runner, "a", {}, std::nullopt);
  TextBox b(runner, "b", {}, std::nullopt);
  TextBox quiet(runner, "quiet", {}, std::nullopt);  // no handler: nothing to report
  std::vector<std::string> seen;
  // The run order is a's report, a's handler, then b's report and handler nested inside it.
  // Setting the quiet box adds no entry, since the observer is told of handler runs and not of
  // text changes.
  Bind(a, Event::Change, "ns::A", [&] {
    seen.push_back("A ran");
    b.setText("x");
    quiet.setText("y");
  });
  Bind(b, Event::Change, "ns::B", [&] { seen.push_back("B ran"); });
  runner.setObserver([&](const Widget& w, Event on, std::string_view handler, int depth) {
    seen.push_back(w.name() + " " + std::string(EventName(on)) + " " + std::string(handler) + " " +
                   std::to_string(depth));
  });
  a.setText("1");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"a change ns::A 1", "A ran", "b change ns::B 2", "B ran"}));
  runner.setObserver(nullptr);
  seen.clear();
  // The handler of a runs and sets b to "x" again, which b already holds, so b's handler does not
  // run. Without an observer only "A ran" is recorded.
  a.setText("2");
  EXPECT_EQ(seen, (std::vector<std::string>{"A ran"}));
}

TEST(Text, CaseFoldingAndCharacterCounting) {
  // Letters keep their width: half-width ones fold to half-width, full-width ones to full-width.
  EXPECT_EQ(FoldCase("AbＣｄZ"), "abｃｄz");
  // The edges of both alphabets: the letters fold, their neighbours stay as they are.
  struct Fold {
    const char* text;
    const char* folded;
  };
  const Fold kFolds[] = {
      {"A", "a"},   {"Z", "z"},   {"a", "a"},   {"z", "z"},   {"@", "@"},   {"[", "["},
      {"`", "`"},   {"{", "{"},   {"Ａ", "ａ"}, {"Ｚ", "ｚ"}, {"ａ", "ａ"}, {"ｚ", "ｚ"},
      {"＠", "＠"}, {"［", "［"}, {"｀", "｀"}, {"｛", "｛"}, {"Ｍ", "ｍ"}, {"ア", "ア"},
  };
  for (const Fold& f : kFolds) EXPECT_EQ(FoldCase(f.text), f.folded) << f.text;
  // Characters are counted, not bytes: each of these four takes three bytes in UTF-8.
  EXPECT_EQ(CharacterCount("ソ表能①"), 4);
  EXPECT_EQ(FirstCharacters("ソ表能", 2), "ソ表");
  // Asking for more characters than there are gives the whole text.
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
}

}  // namespace
}  // namespace mobstat::ui
