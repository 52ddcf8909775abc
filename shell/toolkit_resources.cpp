#include "shell/toolkit_resources.h"

#include "markup/win/dialog_items.h"
#include "markup/win/field_ctrl.h"
#include "markup/win/html_ctrl.h"
#include "markup/win/new_check_box.h"
#include "res/resource.h"

void SetToolkitResources() {
  CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
  CHtmlCtrl::SetHandCursorId(IDCUR_HAND);
  CFieldCtrl::SetHandCursorId(IDCUR_HAND);
  SetDialogItemsType(RT_LUMIDAR_DLGITEMS);
}
