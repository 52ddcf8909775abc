// Buttons of the page toolbars in order; 0 is a separator. lumidar.rc builds
// the toolbar resources from these lists and make_images.py draws one
// 22 x 20 image per button (separators get none) in the same order, so the
// strip always matches its toolbar. Keep each COUNT equal to the number of
// entries; make_images.py refuses a mismatch.
#ifndef LUMIDAR_RES_TOOLBARS_H
#define LUMIDAR_RES_TOOLBARS_H

#include "resource.h"

#define TOOLBAR_TERMINE_COUNT 13
#define TOOLBAR_TERMINE ID_HEUTE, 0, ID_TERMIN_NEU, ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, 0, ID_TERMIN_ERLEDIGT, 0, ID_TERMINE_DRUCKEN, 0, ID_EINSTELLUNGEN, 0, ID_APP_ABOUT

#define TOOLBAR_AUFGABEN_COUNT 11
#define TOOLBAR_AUFGABEN ID_AUFGABE_NEU, ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, 0, ID_AUFGABE_ERLEDIGT, 0, ID_AUFGABEN_DRUCKEN, 0, ID_EINSTELLUNGEN, 0, ID_APP_ABOUT

#define TOOLBAR_JAHR_COUNT 9
#define TOOLBAR_JAHR ID_HEUTE, 0, ID_TAGESLISTE, 0, ID_TERMINE_DRUCKEN, 0, ID_EINSTELLUNGEN, 0, ID_APP_ABOUT

#define TOOLBAR_GEBURTSTAGE_COUNT 9
#define TOOLBAR_GEBURTSTAGE ID_TAG_NEU, ID_TAG_AENDERN, ID_TAG_LOESCHEN, 0, ID_GEBURTSTAGE_DRUCKEN, 0, ID_EINSTELLUNGEN, 0, ID_APP_ABOUT

#endif
