#!/usr/bin/python3
"""Prints the reference numbers of tests/cli/beam_numbers_test.cpp, made once with the
independent libraries (Debian python3-cctbx and python3-xraylib):

    /usr/bin/python3 tests/tools/make_beam_references.py

- mu (mm-1) of cuprite Cu2O (a = 4.2696 A, Z = 2) at 1.3 A and at the Cu K-alpha1 line
  1.54059 A, of hematite Fe2O3 (a = 5.0356, c = 13.7489 A, Z = 6) at 1.54059 A, and of
  corundum Al2O3 (a = 4.7589, c = 12.9910 A, Z = 6) at the Mo K-alpha1 line 0.70932 A, from
  xraylib's total cross sections (CS_Total_CP) and the density the cell makes;
- F(000) of the Heusler phase Cu2MnAl (F m -3 m, 8 Cu, 4 Mn, 4 Al in the cell): the electrons
  and the sum of cctbx's bound coherent lengths (Neutron News 1992) in fm; the neutron F(000)
  of corundum (12 Al, 18 O) and of the three O of Es2 O3 with Z = 1 (einsteinium has no length);
- F(1 1 3) of hematite (R -3 c, Fe 0 0 0.35534, O 0.30590 0 1/4) at 1.54059 A with
  Sasaki's f' f'' there: typed with the ions Fe3+ and O2- (cctbx it1992 form factors, B 0.3 and
  0.4 A2), and with the elements Fe and O (U 0.0038 and 0.0051 A2, as the CIF road reads
  Fe3+ and O2-): |F|, its real and imaginary parts."""
import math

import xraylib
from cctbx import adptbx, crystal, miller, xray
from cctbx.array_family import flex
from cctbx.eltbx import neutron, sasaki

AVOGADRO = 0.602214076  # per A3 and cm3/g
HC = 12.398419843  # keV A


def mu_mm(formula, z, weight, volume, wavelength):
    density = z * weight / (AVOGADRO * volume)
    return density * xraylib.CS_Total_CP(formula, HC / wavelength) / 10.0


cu = 1.54059
cuprite_v = 4.2696 ** 3
hematite_v = math.sqrt(3) / 2 * 5.0356 ** 2 * 13.7489
print("cuprite mu 1.3 %.3f" % mu_mm("Cu2O", 2, 143.091, cuprite_v, 1.3))
print("cuprite mu Cu %.3f" % mu_mm("Cu2O", 2, 143.091, cuprite_v, cu))
print("hematite mu Cu %.3f" % mu_mm("Fe2O3", 6, 159.688, hematite_v, cu))
corundum_v = math.sqrt(3) / 2 * 4.7589 ** 2 * 12.9910
print("corundum mu Mo %.3f" % mu_mm("Al2O3", 6, 101.961, corundum_v, 0.70932))

b = {s: neutron.neutron_news_1992_table(s, True).bound_coh_scatt_length().real for s in ("Cu", "Mn", "Al")}
print("heusler F000 X %.1f" % (8 * 29 + 4 * 25 + 4 * 13))
print("heusler F000 N %.2f" % (8 * b["Cu"] + 4 * b["Mn"] + 4 * b["Al"]))
b_o = neutron.neutron_news_1992_table("O", True).bound_coh_scatt_length().real
print("corundum F000 N %.2f" % (12 * b["Al"] + 18 * b_o))
print("oxygen of Es2 O3 F000 N %.2f" % (3 * b_o))


def f113(types, u):
    cs = crystal.symmetry(unit_cell=(5.0356, 5.0356, 13.7489, 90, 90, 120), space_group_symbol="R -3 c :H")
    scatterers = flex.xray_scatterer()
    for label, t, site, ui in (("Fe1", types[0], (0, 0, 0.35534), u[0]), ("O1", types[1], (0.30590, 0, 0.25), u[1])):
        s = xray.scatterer(label=label, site=site, u=ui, scattering_type=t)
        d = sasaki.table(t.rstrip("+-0123456789")).at_angstrom(cu)
        s.fp, s.fdp = d.fp(), d.fdp()
        scatterers.append(s)
    xs = xray.structure(crystal_symmetry=cs, scatterers=scatterers)
    xs.scattering_type_registry(table="it1992")
    f = miller.set(cs, flex.miller_index([(1, 1, 3)]), anomalous_flag=True).structure_factors_from_scatterers(
        xs, algorithm="direct").f_calc().data()[0]
    return abs(f), f.real, f.imag


print("hematite typed F113 %.4f %.4f %.4f" % f113(("Fe3+", "O2-"), (adptbx.b_as_u(0.3), adptbx.b_as_u(0.4))))
print("hematite cif F113 %.4f %.4f %.4f" % f113(("Fe", "O"), (0.0038, 0.0051)))
