#pragma once
// Numbers inside morvadel.dll: its dialog template and controls.
#define IDD_MORVADEL_PRINT 100
#define IDC_MV_PRINTER 1001
#define IDC_MV_STATUS 1002
#define IDC_MV_PORTRAIT 1003
#define IDC_MV_LANDSCAPE 1004
#define IDC_MV_LIST_GROUP 1005
#define IDC_MV_SIZE_LABEL 1006
#define IDC_MV_FONT_SIZE 1007
#define IDC_MV_FONT_SPIN 1008
#define IDC_MV_SIZE_UNIT 1009
#define IDC_MV_FIT 1010

// The font sizes the dialog offers for lists.
#define MORVADEL_MIN_FONT_SIZE 6
#define MORVADEL_MAX_FONT_SIZE 24
