#!/usr/bin/python3
"""Writes into the purchase rules the items that the special merge pack may offer.

The pack offers the item that the player has just merged, if it is rare enough. The server grants
that item only when it is one of those listed here, so the list follows the catalog: run this
after changing items or rarities, with a built driver.

    tools/offered_items.py build/dev/glamfold-drive
"""

import json
import subprocess
import sys
from pathlib import Path

RULES = Path(__file__).resolve().parent.parent / "content" / "server" / "purchase_rules.json"
PLACEHOLDER = "special-merge-pack-item:0"
# The rarity below which the pack is not offered.
MIN_RARITY = 30


def catalog(driver):
    printed = subprocess.run([driver, "--quiet"], input="print catalog\n", text=True,
                             capture_output=True, check=True).stdout
    return json.loads(printed.splitlines()[0])


def offered_items(items):
    return sorted(item for item, about in items.items() if about["rarity"] >= MIN_RARITY)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rules = json.loads(RULES.read_text())
    rule = rules.setdefault("saleOfferedItems", {}).setdefault(PLACEHOLDER, {})
    rule["saleId"] = "SpecialMergePack"
    rule["parameter"] = "OfferItem"
    rule["items"] = offered_items(catalog(sys.argv[1]))
    RULES.write_text(json.dumps(rules, indent=2) + "\n")
    print(f"{len(rule['items'])} items may be offered")


if __name__ == "__main__":
    main()
