/* The names of the holidays and of the regions, once for the code and the
   string table. Plain macros only: windres reads this file through the C
   preprocessor. X(offset, name) is given the position from 0. */
#ifndef LUMIDAR_CALENDAR_FEIERTAG_NAMEN_H
#define LUMIDAR_CALENDAR_FEIERTAG_NAMEN_H

#define LUMIDAR_FEIERTAG_NAMEN(X, base) \
  X(base, "Neujahr") \
  X(base + 1, "Maifeiertag") \
  X(base + 2, "Tag der deutschen Einheit") \
  X(base + 3, "1. Weihnachtsfeiertag") \
  X(base + 4, "2. Weihnachtsfeiertag") \
  X(base + 5, "Heilige Dreikönige") \
  X(base + 6, "Mariä Himmelfahrt") \
  X(base + 7, "Reformationstag") \
  X(base + 8, "Allerheiligen") \
  X(base + 9, "Buss- und Bettag") \
  X(base + 10, "Karfreitag") \
  X(base + 11, "Ostersonntag") \
  X(base + 12, "Ostermontag") \
  X(base + 13, "Christi Himmelfahrt") \
  X(base + 14, "Pfingstsonntag") \
  X(base + 15, "Pfingstmontag") \
  X(base + 16, "Fronleichnam") \
  X(base + 17, "Nationalfeiertag Österreich") \
  X(base + 18, "Mariä Empfängnis") \
  X(base + 19, "Schweizer Nationalfeiertag")

#define LUMIDAR_REGION_NAMEN(X, base) \
  X(base, "Baden-Württemberg") \
  X(base + 1, "Bayern") \
  X(base + 2, "Berlin") \
  X(base + 3, "Brandenburg") \
  X(base + 4, "Bremen") \
  X(base + 5, "Hamburg") \
  X(base + 6, "Hessen") \
  X(base + 7, "Mecklenburg-Vorpommern") \
  X(base + 8, "Niedersachsen") \
  X(base + 9, "Nordrhein-Westfalen") \
  X(base + 10, "Rheinland-Pfalz") \
  X(base + 11, "Saarland") \
  X(base + 12, "Sachsen") \
  X(base + 13, "Sachsen-Anhalt") \
  X(base + 14, "Schleswig-Holstein") \
  X(base + 15, "Thüringen") \
  X(base + 16, "Österreich") \
  X(base + 17, "Schweiz")

#endif
