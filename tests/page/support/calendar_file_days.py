"""Reads a calendar file with Python's icalendar package and expands it with
recurring_ical_events between two days (the second excluded), as an
independent check of the calendar file. Prints JSON: {"errors": [...],
"days": [[category, uid, day, summary], ...]} with every day an event covers
in the given zone (an all-day event each day up to its end, an event at an
instant the zone's day of that instant)."""
import datetime
import json
import sys
import zoneinfo

import icalendar
import recurring_ical_events


def days_of(event, zone):
    start = event["DTSTART"].dt
    if isinstance(start, datetime.datetime):
        if start.tzinfo is None:
            start = start.replace(tzinfo=zone)
        return [start.astimezone(zone).date()]
    end = event["DTEND"].dt if "DTEND" in event else start + datetime.timedelta(days=1)
    return [start + datetime.timedelta(days=n) for n in range((end - start).days)]


def category_of(event):
    value = event.get("CATEGORIES")
    if value is None:
        return ""
    values = value if isinstance(value, list) else [value]
    return ",".join(str(c) for v in values for c in v.cats)


def main(path, first, last, zone_name):
    zone = zoneinfo.ZoneInfo(zone_name)
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    errors = [
        f"{component.name}: {error}"
        for component in calendar.walk()
        for error in getattr(component, "errors", [])
    ]
    start = datetime.date.fromisoformat(first)
    end = datetime.date.fromisoformat(last)
    rows = []
    for event in recurring_ical_events.of(calendar).between(start, end):
        for day in days_of(event, zone):
            if start <= day < end:
                rows.append(
                    [category_of(event), str(event["UID"]), day.isoformat(), str(event["SUMMARY"])]
                )
    print(json.dumps({"errors": errors, "days": rows}))


if __name__ == "__main__":
    main(*sys.argv[1:5])
