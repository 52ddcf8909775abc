// The group dialog: name and colour in and out, the colour sample with its
// readable text colour, and the platform's colour dialog.
#include "dialogs/gruppe_edit_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/memory_bitmap.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/toolkit.h"

namespace {

using dlgtest::Click;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;

// The colour dialog's red, green and blue fields.
constexpr int kRot = 706;
constexpr int kGruen = 707;
constexpr int kBlau = 708;

struct Sample {
  // Stays CLR_INVALID when the capture fails, so it cannot equal an expected colour.
  COLORREF fill = CLR_INVALID;
  int textPixels = 0;  // pixels of the expected text colour inside
};

Sample LookAt(HWND sample, COLORREF textColour) {
  Sample s;
  // The pixels come from the screen, so the dialog has to be painted before they are read.
  guitest::PumpUntilPainted(GetParent(sample));
  fw::CMemoryBitmap shot;
  if (!shot.CaptureScreen(sample)) return s;
  // A point near the corner, where the fill is expected to show without frame or text.
  s.fill = shot.GetPixel(4, 4);
  // The 2-pixel margin keeps the frame out of the count, as it could have the same colour as the
  // text.
  for (int y = 2; y < shot.Height() - 2; ++y) {
    for (int x = 2; x < shot.Width() - 2; ++x) {
      // Only exact matches count. Smoothed edges of letters have mixed colours, which is why the
      // tests ask for just more than 5 pixels.
      if (shot.GetPixel(x, y) == textColour) ++s.textPixels;
    }
  }
  return s;
}

class GruppeEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
  }
  // Undoes InitToolkit, so the theme does not carry over into other tests.
  void TearDown() override { ResetTheme(); }
};

TEST_F(GruppeEditTest, SampleShowsTheColourWithReadableText) {
  // The two fills differ only in blue, 100 against 90, and lie on either side of the point where
  // the text changes from black to white.
  struct Case {
    COLORREF farbe;
    COLORREF text;
  } cases[] = {{RGB(200, 200, 100), RGB(0, 0, 0)}, {RGB(200, 200, 90), RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.farbe);
    CGruppeEditDlg dialog;
    dialog.SetName("Geschäftlich");
    dialog.SetFarbe(c.farbe);
    Sample sample;
    std::string name, caption, sampleText;
    ModalDriver driver({[&](HWND d) {
      sample = LookAt(GetDlgItem(d, IDC_GRUPPE_FARBE), c.text);
      name = Text(d, IDC_GRUPPE_NAME);
      sampleText = Text(d, IDC_GRUPPE_FARBE);
      caption = guitest::TextOf(d);
      dlgtest::Shot(d, "gruppe_edit.bmp");
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "Gruppe ändern");
    EXPECT_EQ(name, "Geschäftlich");
    EXPECT_EQ(sampleText, "Termin");
    EXPECT_EQ(sample.fill, c.farbe);
    EXPECT_GT(sample.textPixels, 5);
  }
}

TEST_F(GruppeEditTest, ColourDialogChangesColourAndSample) {
  CGruppeEditDlg dialog;
  dialog.SetName("Privat");
  // Starts on white so that both the fill and the text colour of the sample have to change.
  dialog.SetFarbe(RGB(255, 255, 255));
  Sample after;
  ModalDriver driver({
      [](HWND d) {
        // Typed before the colour dialog opens, so the test also shows that the name survives it.
        Type(d, IDC_GRUPPE_NAME, "Verein und Sport");
        Click(d, IDC_GRUPPE_FARBE_AENDERN);
      },
      [](HWND colours) {
        // The fully opened colour dialog with its own fields.
        ASSERT_NE(GetDlgItem(colours, kRot), nullptr);
        // The fields must be visible too: they can exist while the dialog is collapsed.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(colours, kRot)));
        Type(colours, kRot, "16");
        Type(colours, kGruen, "64");
        Type(colours, kBlau, "144");
      },
      [](HWND colours) { Click(colours, IDOK); },
      [&](HWND d) {
        // Looks at the sample before OK, so it must have been repainted while the group dialog was
        // still open. The dark blue fill needs white text.
        after = LookAt(GetDlgItem(d, IDC_GRUPPE_FARBE), RGB(255, 255, 255));
        Click(d, IDOK);
      },
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(dialog.GetFarbe(), RGB(16, 64, 144));
  EXPECT_EQ(dialog.GetName(), "Verein und Sport");
  EXPECT_EQ(after.fill, RGB(16, 64, 144));
  EXPECT_GT(after.textPixels, 5);
}

TEST_F(GruppeEditTest, CancelInTheColourDialogKeepsTheColourAndNamesAreCutTo40) {
  CGruppeEditDlg dialog;
  dialog.SetFarbe(RGB(204, 255, 192));
  ModalDriver driver({
      [](HWND d) {
        // 50 characters go in and 40 come back from GetName.
        Type(d, IDC_GRUPPE_NAME, std::string(50, 'x'));
        Click(d, IDC_GRUPPE_FARBE_AENDERN);
      },
      [](HWND colours) { Click(colours, IDCANCEL); },
      [](HWND d) { Click(d, IDOK); },
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Cancelling the colour dialog keeps the colour that was set, even though the group dialog
  // itself is then closed with OK.
  EXPECT_EQ(dialog.GetFarbe(), RGB(204, 255, 192));
  EXPECT_EQ(dialog.GetName(), std::string(40, 'x'));
}

}  // namespace
