/*
 * Checks a store that keeps one object per type and finds it by that type alone. The add call
 * creates the object and hands back a reference to write through, and get returns the same object
 * later. A type has to be added once before it is used, and two stores share nothing.
 */
#include "ui/subsystem_states.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using mobstat::ui::SubsystemStates;

struct PageMemo {
  int lastPage = 0;
};
struct ListMemo {
  std::string lastId;
};

TEST(SubsystemStatesTest, EachStateIsItsOwnAndEachStoreHasItsOwn) {
  SubsystemStates first;
  SubsystemStates second;
  first.add<PageMemo>().lastPage = 7;
  first.add<ListMemo>().lastId = "1002";
  second.add<PageMemo>().lastPage = 3;
  EXPECT_EQ(first.get<PageMemo>().lastPage, 7);
  EXPECT_EQ(first.get<ListMemo>().lastId, "1002");
  EXPECT_EQ(second.get<PageMemo>().lastPage, 3);
  // The same object on every use: what a run leaves is there for the next.
  EXPECT_EQ(&first.get<PageMemo>(), &first.get<PageMemo>());
}

TEST(SubsystemStatesTest, AddingTwiceOrUsingUnaddedIsAProgrammingError) {
  SubsystemStates states;
  EXPECT_THROW(states.get<PageMemo>(), std::logic_error);
  states.add<PageMemo>();
  EXPECT_THROW(states.add<PageMemo>(), std::logic_error);
  // PageMemo being present does not help here: the lookup goes by the exact type asked for.
  EXPECT_THROW(states.get<ListMemo>(), std::logic_error);
}

}  // namespace
