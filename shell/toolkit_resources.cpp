/*
 * Passes the resource numbers through static setters, so they apply to the control classes and not
 * to single controls.
 */
#include "shell/toolkit_resources.h"

#include "res/resource.h"
#include "toolkit/dialog_items.h"
#include "toolkit/field_ctrl.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_check_box.h"

void SetToolkitResources() {
  CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
  CHtmlCtrl::SetHandCursorId(IDCUR_HAND);
  CFieldCtrl::SetHandCursorId(IDCUR_HAND);
  SetDialogItemsType(RT_LUMIDAR_DLGITEMS);
}
