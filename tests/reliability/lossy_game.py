#!/usr/bin/env python3
"""Stands in for the game in the crash test's own test, then waits to be killed. By default it logs two
writes as committed but keeps one older and the other not at all. With DRIFTLINE_LOSSY=torn-purchase it
touches a skin's buy button and keeps the purchase's crystals spent without the skin: the gold write
committed, the skin list's write still in flight and not kept."""
import os
import sqlite3
import sys
import time

args = sys.argv[1:]
if "--print-store" in args:  # as the game prints its store: KIND KEY VALUE
    db = sqlite3.connect(os.path.join(args[args.index("--data-dir") + 1], "driftline.db"))
    for key, kind, value in db.execute("SELECT key, kind, value FROM entries ORDER BY key"):
        print(["int", "float", "text"][kind], key, value)
    sys.exit(0)
torn_purchase = os.environ.get("DRIFTLINE_LOSSY") == "torn-purchase"
data_dir = args[args.index("--data-dir") + 1]
os.makedirs(data_dir, exist_ok=True)
db = sqlite3.connect(os.path.join(data_dir, "driftline.db"))
db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
           "WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO entries VALUES ('gold', 0, %d)" % (90 if torn_purchase else 4))
db.commit()
db.close()
with open(args[args.index("--crash-log") + 1], "a") as log:
    if torn_purchase:
        print("buy  skin 1  price 10", flush=True)
        log.write("pending int gold 90\ncommitted int gold 90\npending text LevelsComplete 2,1,0,\n")
    else:
        log.write("pending int gold 5\ncommitted int gold 5\npending text skins 1,0\ncommitted text skins 1,0\n")
time.sleep(60)
