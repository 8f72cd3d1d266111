"""The cell and orientation arithmetic the fixture makers share, with numpy: the reciprocal
basis of a cell (B, its columns a*, b*, c* in a Cartesian frame with a along x and b in the xy
plane), a random rotation from a unit quaternion, and the cell a UB matrix gives
(G = inv(UB^T UB))."""
import math

import numpy as np


def b_matrix(cell):
    a, b, c, al, be, ga = cell
    al, be, ga = (math.radians(x) for x in (al, be, ga))
    # Direct basis vectors as columns, a along x, b in the xy plane.
    ax = np.array([a, 0.0, 0.0])
    bx = np.array([b * math.cos(ga), b * math.sin(ga), 0.0])
    cx = c * math.cos(be)
    cy = c * (math.cos(al) - math.cos(be) * math.cos(ga)) / math.sin(ga)
    cz = math.sqrt(c * c - cx * cx - cy * cy)
    direct = np.column_stack([ax, bx, np.array([cx, cy, cz])])
    # Reciprocal basis as columns: inv(direct)^T.
    return np.linalg.inv(direct).T


def rotation(rng):
    q = rng.normal(size=4)
    q /= np.linalg.norm(q)
    w, x, y, z = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def cell_of(ub):
    g = np.linalg.inv(ub.T @ ub)
    a, b, c = np.sqrt(np.diag(g))
    return np.array([a, b, c, math.degrees(math.acos(g[1, 2] / (b * c))),
                     math.degrees(math.acos(g[0, 2] / (a * c))), math.degrees(math.acos(g[0, 1] / (a * b)))])
