"""What the reading tools beside this file share: the start of a reading by gemmi or by cctbx's
SHELX reader, with the tools' exit statuses (77 the reader is not installed, 2 it refused the
file), and the atoms of a structure gemmi read."""


def gemmi_structure(path):
    """The structure gemmi reads from the file and 0, or None and the exit status: 77 when gemmi
    is not installed, 2 when it refuses the file (said on a line "refused <why>")."""
    try:
        import gemmi
    except ImportError:
        return None, 77
    try:
        return gemmi.read_structure(path), 0
    except Exception as e:  # the reader refused the file
        print("refused", e)
        return None, 2


def first_model_atoms(st):
    """Each atom of the first model of a structure gemmi read, with its fractional position."""
    for model in st:
        for chain in model:
            for res in chain:
                for at in res:
                    yield at, st.cell.fractionalize(at.pos)
        break


def cctbx_shelx():
    """cctbx's structure module and SHELX reader (cctbx.xray, iotbx.shelx), or None twice when
    cctbx is not installed."""
    try:
        from cctbx import xray
        import iotbx.shelx
    except ImportError:
        return None, None
    return xray, iotbx.shelx
