#!/usr/bin/env python3
# Finds a (n, k; 1) difference matrix over Z_m1 x Z_m2 x ... with the SAT solver cadical, as the
# matrices kept in designs/DifferenceMatrices.cpp were found: find-difference-matrix.py 2x6 6 [SECONDS].
# Rows 0..k-1, a column an element; row 0 and column 0 all zero, row 1 the elements in order. For each
# two rows the differences r_i(c) - r_j(c) over the columns are every element once; the rows found
# are checked so before they are printed, the elements numbered in mixed radix.
import itertools, os, subprocess, sys, tempfile
mods = [int(x) for x in sys.argv[1].split('x')]
k = int(sys.argv[2])
G = list(itertools.product(*[range(m) for m in mods]))
n = len(G)
idx = {g: i for i, g in enumerate(G)}
sub = [[idx[tuple((a[t] - b[t]) % mods[t] for t in range(len(mods)))] for b in G] for a in G]
var = {}
def v(*key):
    if key not in var: var[key] = len(var) + 1
    return var[key]
clauses = []
def exactly_one(lits):
    clauses.append(lits)
    for a, b in itertools.combinations(lits, 2): clauses.append([-a, -b])
# x[i][c][g]: row i column c holds g; row 0 zero, column 0 zero
for i in range(k):
    for c in range(n):
        if i == 0 or c == 0:
            clauses.append([v('x', i, c, 0)])
            for g in range(1, n): clauses.append([-v('x', i, c, g)])
        else:
            exactly_one([v('x', i, c, g) for g in range(n)])
# row 1 could be fixed to the identity (columns' elements) w.l.o.g.: the differences with row 0 are the row itself
for c in range(n):
    clauses.append([v('x', 1, c, c)])
# pair (i, j): for each d, exactly one column with r_i(c) - r_j(c) = d. y[i][j][c][d] <-> OR_g x[i,c,g] & x[j,c,g-d]
for i, j in itertools.combinations(range(k), 2):
    for c in range(n):
        for d in range(n):
            y = v('y', i, j, c, d)
            for g in range(n):
                h = None
                # r_i = g, r_j = h with g - h = d
                for hh in range(n):
                    if sub[g][hh] == d: h = hh; break
                # x_i,c,g & x_j,c,h -> y ; y & x_i,c,g -> x_j,c,h
                clauses.append([-v('x', i, c, g), -v('x', j, c, h), y])
                clauses.append([-y, -v('x', i, c, g), v('x', j, c, h)])
    for d in range(n):
        exactly_one([v('y', i, j, c, d) for c in range(n)])
cnf = os.path.join(tempfile.mkdtemp(), 'matrix.cnf')
with open(cnf, 'w') as f:
    f.write(f"p cnf {len(var)} {len(clauses)}\n")
    for cl in clauses: f.write(' '.join(map(str, cl)) + ' 0\n')
r = subprocess.run(['cadical', '-q', '-t', sys.argv[3] if len(sys.argv) > 3 else '120', cnf], capture_output=True, text=True)
if 's SATISFIABLE' not in r.stdout:
    print('no', r.stdout[:200]); sys.exit(1)
true = set()
for line in r.stdout.splitlines():
    if line.startswith('v'): true.update(int(t) for t in line.split()[1:] if int(t) > 0)
rows = [[next(g for g in range(n) if var[('x', i, c, g)] in true) for c in range(n)] for i in range(k)]
# check
for i, j in itertools.combinations(range(k), 2):
    assert sorted(sub[rows[i][c]][rows[j][c]] for c in range(n)) == list(range(n))
print(mods, k, 'rows (element indices in mixed radix):')
for row in rows: print(row)
