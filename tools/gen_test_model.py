#!/usr/bin/env python3
"""Writes the test model file: the shipped model description with an addendum of nodes after it.

    gen_test_model.py SHIPPED.dat ADDENDUM.dat OUTPUT.dat

The test queues of the test-model driver read OUTPUT.dat as their data file. It is the shipped
file byte for byte, then the addendum, so it follows every change of the shipped model. The
addendum only adds: an item block for an item the shipped file already describes, a rule
statement whose number or name the shipped file already uses, or an Exclusive entry for an item
the shipped file already ties, stops the build, since the compiler would take one of the two and
silently drop the other. When the shipped model gains such a node, take it out of the addendum.

An addendum line "*% replaces: NPD_name" takes that item's block out of the shipped text (the
addendum then gives the item a block of its own); a shipped file without that block stops the
build too.
"""
import re
import sys

RULE_KINDS = ('Judge', 'Item', 'Action', 'Transact', 'AlertAction', 'Alert')


def statements(text):
    """(keyword, rest of the line) of every statement that starts a line."""
    for line in text.splitlines():
        m = re.match(r'\*([A-Za-z]+)\s*(.*)', line)
        if m and not line.startswith('*%'):
            yield m.group(1), m.group(2)


def exclusive_items(text):
    """The item named first in each eight-member group of every Exclusive statement."""
    items = []
    for m in re.finditer(r'^\*Exclusive\s*:\s*\{(.*?)\}', text, re.S | re.M):
        words = m.group(1).split()
        items += words[0::8]
    return items


def inventory(text):
    blocks, rules = set(), {}
    for keyword, rest in statements(text):
        if keyword == 'OpenUI':
            # "*NPD_name: type" or "*NPD_name variant: type": a variant block is the same item.
            m = re.match(r'\*(\S+?)(\s+\d+)?\s*:', rest)
            if m and not m.group(2):
                blocks.add(m.group(1))
        elif keyword in RULE_KINDS:
            m = re.match(r'(\d+)(?:=([^:\s]+))?', rest)
            if m:
                rules.setdefault(keyword, set()).add(m.group(1))
                if m.group(2):
                    rules[keyword].add(m.group(2))
    return blocks, rules, set(exclusive_items(text))


def drop_block(text, name):
    """The text without the item block of that name (its OpenUI line to its CloseUI line)."""
    m = re.search(r'^\*OpenUI \*%s:.*?^\*CloseUI: \*%s[ \t]*\r?\n' % (re.escape(name), re.escape(name)),
                  text, re.S | re.M)
    if not m:
        return None
    return text[:m.start()] + text[m.end():]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    shipped_path, addendum_path, out_path = sys.argv[1:]
    with open(shipped_path, 'rb') as f:
        shipped = f.read()
    with open(addendum_path, 'rb') as f:
        addendum = f.read()
    text = shipped.decode('latin-1')
    for name in re.findall(r'^\*% replaces: (\S+)', addendum.decode('latin-1'), re.M):
        text = drop_block(text, name)
        if text is None:
            sys.exit('gen_test_model.py: %s replaces *%s, which %s has no block for; take the line out'
                     % (addendum_path, name, shipped_path))
    shipped = text.encode('latin-1')
    s_blocks, s_rules, s_tied = inventory(text)
    a_blocks, a_rules, a_tied = inventory(addendum.decode('latin-1'))
    clashes = ['item block *%s' % b for b in sorted(a_blocks & s_blocks)]
    for kind in RULE_KINDS:
        clashes += ['%s %s' % (kind, n) for n in sorted(a_rules.get(kind, set()) & s_rules.get(kind, set()))]
    clashes += ['Exclusive entry of %s' % i for i in sorted(a_tied & s_tied)]
    if clashes:
        sys.exit('gen_test_model.py: %s adds what %s already has: %s; take it out of the addendum'
                 % (addendum_path, shipped_path, ', '.join(clashes)))
    if not a_blocks:
        sys.exit('gen_test_model.py: %s adds no item block' % addendum_path)
    if not shipped.endswith(b'\n'):
        shipped += b'\n'
    with open(out_path, 'wb') as f:
        f.write(shipped + addendum)


if __name__ == '__main__':
    main()
