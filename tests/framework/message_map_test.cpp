// Message maps kept once per class: shared by the objects of a class, each
// object getting its own calls; derived classes override and withdraw base
// entries; ranges; an object's own entries; registrations that would make
// objects of one class differ are refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/cmd_ui.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/message_map.h"
#include "framework/window.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

using Log = std::vector<std::string>;

// The key is the exact class: typeid(Derived) gives the entries Derived registered itself, without
// those of Base.
const fw::CMessageMap& MapOf(const std::type_info& type) { return fw::CMessageMap::ForClass(type); }

// Runs the command on the target alone; "-" when nothing took it.
std::string RunAlone(fw::CCmdTarget& target, Log& log, UINT id) {
  // Emptied first so that the size check sees this call alone. A handler that ran but logged
  // nothing, or more than one entry, gives "?" and so matches no expected text.
  log.clear();
  if (!target.HandleOwnCommand(id, fw::CmdMode::Execute, nullptr)) return "-";
  return log.size() == 1 ? log.front() : "?";
}

// The enable state an update pass gives the item on the target alone:
// 1 on, 0 off, -1 undecided.
int UpdateState(fw::CCmdTarget& target, UINT id) {
  fw::CCmdUI ui(id);
  // False means that the target has neither an update handler nor a command handler for the id.
  // With Pager, 20 has only a command handler and gives 1, while 30 has nothing and gives -1.
  if (!target.HandleOwnCommand(id, fw::CmdMode::Update, &ui)) return -1;
  return ui.Enabled() ? 1 : 0;
}

// ---- one table per class ----

class Pager : public fw::CCmdTarget {
 public:
  // Three registrations make three entries; the range of ten ids counts as one. The handlers are
  // member pointers without an object, which is what lets all Pager objects share them.
  explicit Pager(std::string name) : name_(std::move(name)) {
    MapCommand(10, &Pager::OnTen);
    MapCommandRange(20, 29, &Pager::OnRange);
    MapUpdateUI(10, &Pager::OnUpdateTen);
  }
  Log log;
  bool tenEnabled = true;

 private:
  void OnTen() { log.push_back(name_ + ":10"); }
  void OnRange(UINT id) { log.push_back(name_ + ":" + std::to_string(id)); }
  void OnUpdateTen(fw::CCmdUI& ui) { ui.Enable(tenEnabled); }
  std::string name_;
};

TEST(MessageMapTest, ObjectsOfOneClassShareOneTableAndEachGetsItsOwnCalls) {
  Pager a("a");
  Pager b("b");
  const fw::CMessageMap& map = MapOf(typeid(Pager));
  EXPECT_EQ(map.GetState(), fw::CMessageMap::State::Built);
  EXPECT_EQ(map.Size(), 3u) << "the second object added nothing";
  {
    // A third object comes and goes: its destructor must leave the shared table as it was for a
    // and b.
    Pager c("c");
    EXPECT_EQ(RunAlone(c, c.log, 10), "c:10");
  }
  EXPECT_EQ(map.Size(), 3u);

  // b is called before a on purpose. If the table were tied to the object that filled it, these
  // calls would land in a's log.
  EXPECT_EQ(RunAlone(b, b.log, 10), "b:10");
  EXPECT_EQ(RunAlone(b, b.log, 27), "b:27");
  EXPECT_TRUE(a.log.empty()) << "b's calls stay with b";
  EXPECT_EQ(RunAlone(a, a.log, 10), "a:10");
  // One shared update handler, two answers: it reads the flag of the object it is called on.
  b.tenEnabled = false;
  EXPECT_EQ(UpdateState(a, 10), 1);
  EXPECT_EQ(UpdateState(b, 10), 0);
  EXPECT_EQ(UpdateState(b, 20), 1) << "a command handler alone means enabled";
  EXPECT_EQ(UpdateState(b, 30), -1);
}

// ---- base and derived ----

class Base : public fw::CCmdTarget {
 public:
  Base() {
    MapCommand(1, &Base::OnOne);
    MapCommand(2, &Base::OnTwo);
    MapCommandRange(10, 19, &Base::OnRange);
    // Lies inside the command range above, so id 12 has both a command handler and an update
    // handler that turns it off.
    MapUpdateUI(12, &Base::OnUpdateOff);
  }
  Log log;

 protected:
  void OnTwo() { log.push_back("base:2"); }

 private:
  void OnOne() { log.push_back("base:1"); }
  void OnRange(UINT id) { log.push_back("base:" + std::to_string(id)); }
  void OnUpdateOff(fw::CCmdUI& ui) { ui.Enable(false); }
};

class Derived : public Base {
 public:
  // The Base constructor has already run, so these entries are registered after the inherited ones
  // and win over them. The withdrawal opens a hole for 12 and 13 in the middle of the inherited
  // range 10 to 19.
  Derived() {
    MapCommand(1, &Derived::OnOne);
    UnmapCommandRange(12, 13);
    // An inherited member (its pointer's class is Base) still belongs to
    // this class's table.
    MapCommand(3, &Derived::OnTwo);
  }

 private:
  void OnOne() { log.push_back("derived:1"); }
};

TEST(MessageMapTest, DerivedEntriesOverrideAndWithdrawBaseEntriesOfTheirOwnObjectsOnly) {
  // The derived object comes first and so fills the base class's table too.
  Derived derived;
  Base base;
  struct Case {
    UINT id;
    const char* base;
    const char* derived;
  };
  // 11 and 14 frame the withdrawn ids and must still reach Base. Id 3 runs a Base member, yet a
  // plain Base object does not know it, because Derived made the entry. 20 is the first id past
  // the range.
  const Case cases[] = {
      {1, "base:1", "derived:1"}, {2, "base:2", "base:2"},   {3, "-", "base:2"},
      {11, "base:11", "base:11"}, {12, "base:12", "-"},      {13, "base:13", "-"},
      {14, "base:14", "base:14"}, {19, "base:19", "base:19"}, {20, "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(RunAlone(base, base.log, c.id), c.base);
    EXPECT_EQ(RunAlone(derived, derived.log, c.id), c.derived);
  }
  // The command still runs on base, but its update handler disables it. On derived that handler is
  // gone as well; if only the command had been withdrawn, the answer would be 0 and not -1.
  EXPECT_EQ(UpdateState(base, 12), 0);
  EXPECT_EQ(UpdateState(derived, 12), -1) << "withdrawn with the command";
  EXPECT_EQ(MapOf(typeid(Base)).Size(), 4u);
  // Two mapped commands and the withdrawal: the withdrawal takes up two entries of the table.
  EXPECT_EQ(MapOf(typeid(Derived)).Size(), 4u);
}

// ---- ranges inside one class ----

class Ranges : public fw::CWnd {
 public:
  // The order matters: each later registration lies inside the earlier one and takes its ids away
  // from it. 145 is covered by all three and goes to the last.
  Ranges() {
    MapCommandRange(100, 199, &Ranges::OnWide);
    MapCommandRange(140, 150, &Ranges::OnNarrow);
    MapCommand(145, &Ranges::OnSingle);
    MapControl(7, BN_CLICKED, &Ranges::OnClicked);
    MapControlRange(5, 9, BN_DOUBLECLICKED, &Ranges::OnDoubleClicked);
  }
  Log log;

 private:
  void OnWide(UINT id) { log.push_back("wide:" + std::to_string(id)); }
  void OnNarrow(UINT id) { log.push_back("narrow:" + std::to_string(id)); }
  void OnSingle() { log.push_back("single"); }
  void OnClicked() {}
  void OnDoubleClicked(UINT) {}
};

TEST(MessageMapTest, LaterRangesCutIntoEarlierOnesAndControlsKeyOnTheirCode) {
  Ranges r;
  // Both sides of each border: 139 and 140 where the narrow range starts, 144 to 146 around the
  // single id, 150 and 151 where the wide range takes over again, 99 and 200 outside everything.
  const std::pair<UINT, const char*> cases[] = {
      {99, "-"},           {100, "wide:100"},   {139, "wide:139"}, {140, "narrow:140"}, {144, "narrow:144"},
      {145, "single"},     {146, "narrow:146"}, {150, "narrow:150"}, {151, "wide:151"}, {199, "wide:199"},
      {200, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(RunAlone(r, r.log, c.first), c.second);
  }
  // Control 7 has an entry for both codes, control 6 only for the double click from the range 5 to
  // 9, and 10 lies just behind that range.
  EXPECT_TRUE(r.FindHandler(fw::MapKind::Control, 7, BN_CLICKED));
  EXPECT_FALSE(r.FindHandler(fw::MapKind::Control, 6, BN_CLICKED));
  EXPECT_TRUE(r.FindHandler(fw::MapKind::Control, 6, BN_DOUBLECLICKED));
  EXPECT_FALSE(r.FindHandler(fw::MapKind::Control, 10, BN_DOUBLECLICKED));
  EXPECT_FALSE(r.FindHandler(fw::MapKind::Command, 7)) << "kinds do not mix";
}

// ---- an object's own entries ----

class OwnBase : public fw::CCmdTarget {
 public:
  // The lambdas capture this and so belong to one object; they cannot go into the table of the
  // class. Id 1 gets a member entry and then an own one, so the test can tell which of the two
  // wins.
  OwnBase() {
    MapCommand(1, &OwnBase::OnMember);
    MapCommand(1, [this] { log.push_back("base own:1"); });
    MapCommand(2, [this] { log.push_back("base own:2"); });
  }
  // The text is captured by value because the entry is called long after the parameter is gone.
  void Take(UINT id, std::string entry) {
    MapCommand(id, [this, entry] { log.push_back(entry); });
  }
  // An empty function is an entry too: it hides everything registered earlier for the id. After
  // Drop(1) neither the lambda nor the member entry below it runs.
  void Drop(UINT id) { MapCommand(id, std::function<void()>()); }
  Log log;

 private:
  void OnMember() { log.push_back("base member"); }
};

class OwnDerived : public OwnBase {
 public:
  // Runs after the OwnBase constructor, so this entry of the class beats the object's own entry
  // for 2 made there.
  OwnDerived() { MapCommand(2, &OwnDerived::OnTwo); }

 private:
  void OnTwo() { log.push_back("derived member:2"); }
};

TEST(MessageMapTest, OwnEntriesTakeTheirPlaceInTheOrderOfRegistration) {
  OwnBase base;
  OwnDerived derived;
  EXPECT_EQ(RunAlone(base, base.log, 1), "base own:1") << "after the member entry of the same constructor";
  EXPECT_EQ(RunAlone(base, base.log, 2), "base own:2");
  EXPECT_EQ(RunAlone(derived, derived.log, 1), "base own:1");
  EXPECT_EQ(RunAlone(derived, derived.log, 2), "derived member:2") << "the derived constructor came later";

  // The map has already been looked up, and still an object may add entries of its own. Only the
  // shared table is closed by then, as Late::AddLater shows.
  derived.Take(2, "late own:2");
  EXPECT_EQ(RunAlone(derived, derived.log, 2), "late own:2");
  EXPECT_EQ(RunAlone(base, base.log, 2), "base own:2") << "other objects keep theirs";
  derived.Drop(1);
  EXPECT_EQ(RunAlone(derived, derived.log, 1), "-");
  EXPECT_FALSE(derived.HasCommandHandler(1));
  EXPECT_TRUE(base.HasCommandHandler(1));
}

// ---- registrations that would make objects of one class differ ----

class Conditional : public fw::CCmdTarget {
 public:
  // The extra entry sits in the middle. After an object with 1 and 3, another one registers 2
  // where 3 is expected, so the difference shows inside the constructor.
  explicit Conditional(bool extra) {
    MapCommand(1, &Conditional::OnAny);
    if (extra) MapCommand(2, &Conditional::OnAny);
    MapCommand(3, &Conditional::OnAny);
  }

 private:
  void OnAny() {}
};

class Trailing : public fw::CCmdTarget {
 public:
  // The extra entry is the last one. An object that leaves it out matches the table up to its end,
  // so its constructor cannot notice the lack; only a lookup can.
  explicit Trailing(bool extra) {
    MapCommand(1, &Trailing::OnAny);
    if (extra) MapCommand(2, &Trailing::OnAny);
  }

 private:
  void OnAny() {}
};

class Late : public fw::CCmdTarget {
 public:
  Late() { MapCommand(1, &Late::OnAny); }
  void AddLater() { MapCommand(2, &Late::OnAny); }

 private:
  void OnAny() {}
};

class Breaking : public fw::CCmdTarget {
 public:
  // Throws between two registrations, when only the first one has been made.
  explicit Breaking(bool fail) {
    MapCommand(1, &Breaking::OnAny);
    if (fail) throw std::runtime_error("Abbruch im Konstruktor");
    MapCommand(2, &Breaking::OnAny);
  }

 private:
  void OnAny() {}
};

TEST(MessageMapTest, ObjectsThatRegisterOtherEntriesThanTheFirstOfTheirClassAreRefused) {
  {
    Conditional first(false);
    EXPECT_THROW(Conditional(true), std::logic_error);
  }
  {
    Trailing first(true);
    // Constructing it must not throw. The first object stays usable, and the refusal comes when
    // the second one is asked for any handler, even for id 1, which it did register.
    Trailing second(false);
    EXPECT_TRUE(first.HasCommandHandler(2));
    EXPECT_THROW(second.HasCommandHandler(1), std::logic_error) << "its first lookup finds it short";
  }
  {
    Late late;
    // This lookup is what puts the map into use; the entry added after it would change the table
    // for all objects of the class.
    EXPECT_TRUE(late.HasCommandHandler(1));
    EXPECT_THROW(late.AddLater(), std::logic_error) << "the map is in use";
  }
}

TEST(MessageMapTest, AConstructorThatThrowsLeavesNoHalfTable) {
  // The failing object has to be the first of its class. With a complete table already there, the
  // test could not show that the single entry left by the exception is dropped and that the next
  // object starts anew with 1 and 2.
  EXPECT_THROW(Breaking(true), std::runtime_error);
  Breaking whole(false);
  EXPECT_TRUE(whole.HasCommandHandler(2));
  EXPECT_EQ(MapOf(typeid(Breaking)).Size(), 2u);
}

// ---- windows: messages and reflected notifications ----

constexpr int kFirstButton = 200;
constexpr int kSecondButton = 201;
constexpr UINT kPing = WM_APP + 20;

std::vector<BYTE> TwoButtons() {
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 120, 60);
  t.Add("Button", "Eins", kFirstButton, 5, 5, 50, 14, BS_PUSHBUTTON);
  t.Add("Button", "Zwei", kSecondButton, 60, 5, 50, 14, BS_PUSHBUTTON);
  return t.Bytes();
}

// Counts its own clicks; keeps them from the parent or lets them pass on.
class CountingButton : public fw::CWnd {
 public:
  explicit CountingButton(bool passOn) : passOn_(passOn) {
    MapReflectedControl(BN_CLICKED, &CountingButton::OnClicked);
    MapMessage(kPing, &CountingButton::OnPing);
  }
  int clicks = 0;
  int pings = 0;

 private:
  // The return value decides the route: true means handled and ends it at the button, false lets
  // the notification go on to the parent's own map.
  bool OnClicked() {
    ++clicks;
    return !passOn_;
  }
  // Returns one more than it was given, so 5 must come back as 6; a default answer of 0 would not
  // pass.
  LRESULT OnPing(WPARAM wp, LPARAM) {
    ++pings;
    return static_cast<LRESULT>(wp) + 1;
  }
  bool passOn_;
};

class ButtonParent : public fw::CDialog {
 public:
  ButtonParent() : fw::CDialog(TwoButtons()) {
    // One range covers both buttons, so an empty list after the first click can only mean that the
    // button kept it.
    MapControlRange(kFirstButton, kSecondButton, BN_CLICKED, &ButtonParent::OnButton);
  }
  std::vector<UINT> seen;

 protected:
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnButton(UINT id) { seen.push_back(id); }
};

TEST(MessageMapTest, ReflectedNotificationsAndMessagesReachEachControlObject) {
  InitControls();
  ButtonParent parent;
  ASSERT_TRUE(parent.Create());
  CountingButton keeps(false);
  CountingButton passes(true);
  // The buttons exist only once the dialog has been created, so subclassing has to follow Create.
  ASSERT_TRUE(keeps.SubclassDlgItem(kFirstButton, parent.Handle()));
  ASSERT_TRUE(passes.SubclassDlgItem(kSecondButton, parent.Handle()));

  // The parent receives the click, offers it to the button object first and looks into its own map
  // only if the button lets it pass.
  PressButton(parent.Handle(), kFirstButton);
  EXPECT_EQ(keeps.clicks, 1);
  EXPECT_TRUE(parent.seen.empty()) << "the control kept it";
  PressButton(parent.Handle(), kSecondButton);
  EXPECT_EQ(passes.clicks, 1);
  EXPECT_EQ(keeps.clicks, 1);
  EXPECT_EQ(parent.seen, std::vector<UINT>{kSecondButton});

  EXPECT_EQ(SendMessageW(keeps.Handle(), kPing, 5, 0), 6);
  EXPECT_EQ(SendMessageW(keeps.Handle(), kPing, 9, 0), 10);
  EXPECT_EQ(keeps.pings, 2);
  EXPECT_EQ(passes.pings, 0);
  EXPECT_EQ(MapOf(typeid(CountingButton)).Size(), 2u);
  // Locals are destroyed in reverse order, the button objects before the parent. Destroying the
  // window here lets its last messages meet objects that still exist.
  parent.DestroyWindow();
  PumpMessages();
}

}  // namespace
}  // namespace guitest
