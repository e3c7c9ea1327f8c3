#!/usr/bin/python3
"""Writes into the purchase rules the chests that each Fashion bundle may hold.

The player fills the bundle's two slots with chests, sized by the game from the offer's price,
its crystals and the extra value of the player's next purchase. The server grants a bundle only
with chests of this table, which follows the catalog and the price list: run this after changing
either, with a built driver.

    tools/build_bundle_chests.py build/dev/glamfold-drive
"""

import json
import subprocess
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent / "content" / "server"
RULES = CONTENT / "purchase_rules.json"
PRICE_LIST = CONTENT / "price_list.json"


def chests(driver):
    printed = subprocess.run([driver, "--quiet"],
                             input=f'print bundle chests of "{PRICE_LIST}"\n', text=True,
                             capture_output=True, check=True).stdout
    return json.loads(printed.splitlines()[0])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    table = chests(sys.argv[1])
    empty = [offer for offer, steps in table.items()
             for step in steps for chest in step if chest["a"] < 1]
    if empty:
        sys.exit(f"a chest variant holds no chest: {sorted(set(empty))}")
    rules = json.loads(RULES.read_text())
    rules["buildBundle"] = {"countBalance": "build_bundle_purchase_count", "chestsPerBundle": 2,
                            "chests": table}
    RULES.write_text(json.dumps(rules, indent=2) + "\n")
    print(f"{len(table)} bundles, each with {len(next(iter(table.values())))} steps")


if __name__ == "__main__":
    main()
