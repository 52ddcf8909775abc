#pragma once
// A data folder plus an address-book folder (standing in for the registry
// value), a fixed "today" of 10.05.2026 and an empty birthday list.
#include <filesystem>
#include <string>

#include "calendar/adressbuch.h"
#include "calendar/adresse.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

class AdressbuchFolderTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    namespace fs = std::filesystem;
    adressbuch_ = (fs::u8path(base_) / "quintabor").u8string();
    fs::create_directories(fs::u8path(adressbuch_) / "daten");
    SetAdressbuchFolderOverride(&adressbuch_);
    AdressGeburtstage().Clear();
  }

  void TearDown() override {
    AdressGeburtstage().Clear();
    SetAdressbuchFolderOverride(nullptr);
    DataFolderTest::TearDown();
  }

  // Appends a person to the address book; returns the slot.
  int AddPerson(const std::string& name, const CDatum& geburtstag) {
    CAdresse person;
    person.Init();
    person.SetName(name);
    person.Geburtstag = geburtstag;
    EXPECT_TRUE(person.AddRecord());
    return person.Dnr;
  }

  std::string AdressenPath() const {
    namespace fs = std::filesystem;
    return (fs::u8path(adressbuch_) / "daten" / "adressen.dat").u8string();
  }

  platform::ScopedClock clock_{platform::LocalTime{2026, 5, 10, 12, 0, 0}};
  std::string adressbuch_;
};
