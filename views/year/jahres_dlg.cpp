/*
 * Keeps twelve month calendars in step with year_. ShowYear changes the year: it checks the range,
 * writes the header, moves the calendars and lets MarkYear colour the days from the lists that
 * YearMarks and YearHolidays return. Clicks in a calendar set selected_, which the double click
 * and the day list command then read. Slots in calendars_ may be null, and the loops skip them.
 */
#include "views/year/jahres_dlg.h"

#include <memory>
#include <utility>
#include <vector>

#include "calendar/current_date.h"
#include "framework/resources.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"
#include "res/resource.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/small_month_ctrl.h"

namespace {

constexpr const char* kJahrDocument = "Vizoriraduvaz";
// The calendars show the years from 2000 to 2099 only.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;

bool Showable(int year) { return year >= kFirstYear && year <= kLastYear; }

}  // namespace

CJahresDlg::CJahresDlg() : CNavigationPage(IDD_JAHR, IDR_MENU_HAUPT, IDR_TOOLBAR_JAHR, kNavJahr) {
  selected_.SetToday();
  year_ = CurrentDate().GetYear();
  // A shared date outside the range gives way to today's year, and that to 2000 if it does not fit
  // either, so ShowYear accepts year_ in OnInitDialog.
  if (!Showable(year_)) year_ = Showable(selected_.GetYear()) ? selected_.GetYear() : kFirstYear;
  MapCommand(ID_TAGESLISTE, &CJahresDlg::OnDayList);
  MapCommand(ID_TERMINE_DRUCKEN, &CJahresDlg::OnPrint);
  MapControl(IDC_KOPFLEISTE, BN_CLICKED, &CJahresDlg::OnHeaderClicked);
  // The twelve control ids must be consecutive, because OnDayClicked gets the month index back by
  // subtracting the first id.
  for (int i = 0; i < yearpage::kMonths; ++i)
    MapControl(IDC_JAHR_MONAT_ERSTER + static_cast<UINT>(i), BN_DOUBLECLICKED, &CJahresDlg::OnCalendarDoubleClicked);
  MapMessage(kDayClickedMessage, &CJahresDlg::OnDayClicked);
}

BOOL CJahresDlg::OnInitDialog() {
  const BOOL result = CNavigationPage::OnInitDialog();

  header_ = BindHeaderBar();
  for (int i = 0; i < yearpage::kMonths; ++i) {
    HWND control = GetItem(IDC_JAHR_MONAT_ERSTER + i);
    if (!control) continue;
    auto calendar = std::make_unique<CSmallLumidarCtrl>();
    if (!calendar->BindToTemplateControl(control)) continue;
    calendar->SetAutoFit(true);
    calendar->SetMonthLock(true);
    calendar->SetHideOtherDays(true);
    // Let go only after a successful bind; when the bind fails, the unique_ptr frees the object
    // and the slot stays null.
    calendars_[static_cast<size_t>(i)] = calendar.release();
  }
  const int year = year_;
  year_ = 0;
  // Must follow the binding loop: ShowYear passes over null slots, so a calendar bound later would
  // get no month or marks from it.
  ShowYear(year);
  return result;
}

void CJahresDlg::WriteHeader() {
  if (header_) header_->SetText(yearpage::HeaderText(year_, fw::LoadResString(IDS_JAHR_KOPF)));
}

bool CJahresDlg::ShowYear(int year) {
  if (!Showable(year)) return false;
  year_ = year;
  WriteHeader();
  for (int i = 0; i < yearpage::kMonths; ++i)
    if (CSmallLumidarCtrl* calendar = Calendar(i)) calendar->ShowMonth(CDatum(1, i + 1, year_));
  MarkYear();
  return true;
}

// Wipes the old marks, applies the new lists, then refreshes each calendar. The lists count months
// and days from 1, the slots from 0: 14 March goes to calendars_[2], slot 13. A day listed twice
// gets two MarkDay calls.
void CJahresDlg::MarkYear() {
  for (CSmallLumidarCtrl* calendar : calendars_) {
    if (!calendar) continue;
    // Unmarked with count and colour reset, so each mark starts afresh.
    for (int day = 0; day < smallmonth::kDaySlots; ++day) calendar->MarkDay(day, false, smallmonth::kConflictColour);
    calendar->ClearRedText();
  }
  for (const yearpage::DayMark& m : yearpage::YearMarks(year_))
    if (CSmallLumidarCtrl* calendar = Calendar(m.month - 1)) calendar->MarkDay(m.day - 1, true, m.colour);
  for (const yearpage::DayMark& h : yearpage::YearHolidays(year_))
    if (CSmallLumidarCtrl* calendar = Calendar(h.month - 1)) calendar->SetRedText(h.day - 1, true);
  for (CSmallLumidarCtrl* calendar : calendars_)
    if (calendar) calendar->Refresh();
}

// ---- Input ---------------------------------------------------------------------------

void CJahresDlg::Step(int direction) {
  // At 2099 a step forward asks for 2100, which ShowYear refuses, so the page stays put.
  ShowYear(yearpage::YearAfterHeaderClick(year_, direction < 0 ? yearpage::kPrevious : yearpage::kNext));
}

void CJahresDlg::OnHeaderClicked() {
  if (!header_) return;
  const int pressed = header_->PressedSegment();
  const int centre = header_->CentreSegment();
  if (pressed < 0 || centre < 0 || pressed == centre) return;
  ShowYear(yearpage::YearAfterHeaderClick(year_, pressed < centre ? yearpage::kPrevious : yearpage::kNext));
}

LRESULT CJahresDlg::OnDayClicked(WPARAM wParam, LPARAM) {
  const int index = static_cast<int>(wParam) - IDC_JAHR_MONAT_ERSTER;
  // The range test comes first, since Calendar indexes the array without a check.
  if (index < 0 || index >= yearpage::kMonths || !Calendar(index)) return 0;
  selected_ = Calendar(index)->GetSelectedDate();
  // The other calendars get an empty date, so the page keeps a single selected day.
  for (int i = 0; i < yearpage::kMonths; ++i)
    if (i != index && Calendar(i)) Calendar(i)->SelectDate(CDatum(), false);
  return 0;
}

void CJahresDlg::OnCalendarDoubleClicked() {
  // Posted rather than called, so this handler returns before OnDayList runs.
  if (!selected_.IsEmpty()) Post(WM_COMMAND, MAKEWPARAM(ID_TAGESLISTE, 0), 0);
}

HWND CJahresDlg::DialogOwner() const {
  HWND root = Handle() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  return root ? root : Handle();
}

void CJahresDlg::OnDayList() {
  if (!editors_ || selected_.IsEmpty()) return;
  if (editors_->ShowDayList(selected_, DialogOwner())) MarkYear();
}

void CJahresDlg::OnPrint() {
  printing::CPrintJob job;
  const bool begun = printDevice_ ? job.Begin(kJahrDocument, printDevice_(printing::kLandscape))
                                  : job.Begin(kJahrDocument, printing::kLandscape);
  if (!begun || !job.NewPage()) return;
  HDC dc = job.Dc();
  const geo::Rect area = job.PrintArea();
  // The letter width of the printer's own font sets the gap between months.
  const int letter = fw::MeasureText(dc, "A").cx;
  for (int i = 0; i < yearpage::kMonths; ++i) {
    const CSmallLumidarCtrl* calendar = Calendar(i);
    // A missing calendar leaves its cell blank; the others keep their places, since the cell
    // depends on i alone.
    if (!calendar) continue;
    const geo::Rect r = yearpage::PrintMonthRect(area, letter, i);
    calendar->PrintMonth(dc, r.left, r.top, r.right);
  }
  job.End();
}
