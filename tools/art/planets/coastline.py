"""Land mask of the Earth rasterised from the GSHHG binned shorelines.

The shorelines come from Debian's gmt-gshhg-low package
(/usr/share/gmt-gshhg/binned_GSHHS_l.nc, GSHHG 2.3.7, LGPL-3+). The file
cuts the world into square bins; each bin lists the shoreline pieces that
cross it and the level of its corners (0 ocean, 1 land, 2 lake, 3 island in
a lake, 4 pond). A point's level parity is its corner's parity flipped once
for every shoreline crossed on the way there, so odd means dry land.

Pieces of level 6 (the Antarctic grounding line) are skipped: the ice front
is the coast a child sees from space.
"""
import h5py
import numpy as np

GSHHG_LOW = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc"
SIDE_WEST = 3  # entry/exit side codes: 0 south, 1 east, 2 north, 3 west, 4 none


def _load(path):
    f = h5py.File(path, "r")
    d = {
        "bin_minutes": int(f["Bin_size_in_minutes"][0]),
        "nlon": int(f["N_bins_in_360_longitude_range"][0]),
        "nodes": f["Embedded_node_levels_in_a_bin"][:].astype(np.int64) & 0xFFFF,
        "info": f["Embedded_npts_levels_exit_entry_for_a_segment"][:].astype(np.int64),
        "first_seg": f["Id_of_first_segment_in_a_bin"][:].astype(np.int64),
        "nseg": f["N_segments_in_a_bin"][:].astype(np.int64),
        "first_pt": f["Id_of_first_point_in_a_segment"][:].astype(np.int64),
        # 0..65535 across the bin from its south-west corner
        "x": (f["Relative_longitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF) / 65535.0,
        "y": (f["Relative_latitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF) / 65535.0,
    }
    f.close()
    return d


def land_mask(width, height, supersample=2, path=GSHHG_LOW):
    """Fraction of land in each pixel of an equirectangular image.

    Rows run from 90N (top) to 90S, columns from 180W to 180E. Returns a
    float array of shape (height, width) with values 0..1.
    """
    d = _load(path)
    W, H = width * supersample, height * supersample
    mask = np.zeros((H, W), dtype=np.uint8)
    size = d["bin_minutes"] / 60.0
    nlon = d["nlon"]
    # pixel centres
    lon_c = (np.arange(W) + 0.5) / W * 360.0 - 180.0
    lon_c = np.where(lon_c < 0, lon_c + 360.0, lon_c)  # bins run 0..360 east
    lat_c = 90.0 - (np.arange(H) + 0.5) / H * 180.0
    for b in range(len(d["nodes"])):
        row, col = divmod(b, nlon)
        lon0 = col * size
        lat0 = 90.0 - (row + 1) * size
        cols = np.nonzero((lon_c >= lon0) & (lon_c < lon0 + size))[0]
        rows = np.nonzero((lat_c >= lat0) & (lat_c < lat0 + size))[0]
        if len(cols) == 0 or len(rows) == 0:
            continue
        sw_parity = ((d["nodes"][b] >> 9) & 7) & 1
        px = (lon_c[cols] - lon0) / size
        x1s, y1s, x2s, y2s = [], [], [], []
        west_ends = []
        for s in range(d["first_seg"][b], d["first_seg"][b] + d["nseg"][b]):
            info = d["info"][s]
            npts = info >> 9
            level = (info >> 6) & 7
            exit_side = (info >> 3) & 7
            entry_side = info & 7
            if level == 6 or npts < 2:
                continue
            p0 = d["first_pt"][s]
            xs = d["x"][p0:p0 + npts]
            ys = d["y"][p0:p0 + npts]
            if entry_side == 4 and exit_side == 4 and (xs[0] != xs[-1] or ys[0] != ys[-1]):
                xs = np.append(xs, xs[0])
                ys = np.append(ys, ys[0])
            # the first point lies on the exit side, the last on the entry side
            if exit_side == SIDE_WEST:
                west_ends.append(ys[0])
            if entry_side == SIDE_WEST:
                west_ends.append(ys[-1])
            x1s.append(xs[:-1]); y1s.append(ys[:-1]); x2s.append(xs[1:]); y2s.append(ys[1:])
        if x1s:
            x1 = np.concatenate(x1s); y1 = np.concatenate(y1s)
            x2 = np.concatenate(x2s); y2 = np.concatenate(y2s)
        else:
            x1 = y1 = x2 = y2 = np.zeros(0)
        west_ends = np.sort(np.array(west_ends))
        for r in rows:
            py = (lat_c[r] - lat0) / size
            parity = sw_parity ^ (int(np.searchsorted(west_ends, py)) & 1)
            hit = ((y1 <= py) & (py < y2)) | ((y2 <= py) & (py < y1))
            if np.any(hit):
                xa, ya, xb, yb = x1[hit], y1[hit], x2[hit], y2[hit]
                xi = np.sort(xa + (py - ya) * (xb - xa) / (yb - ya))
                flips = np.searchsorted(xi, px) & 1
                mask[r, cols] = parity ^ flips
            else:
                mask[r, cols] = parity
    m = mask.astype(np.float32).reshape(height, supersample, width, supersample).mean(axis=(1, 3))
    return m


if __name__ == "__main__":
    import sys
    from PIL import Image
    m = land_mask(1024, 512)
    Image.fromarray((m * 255).astype(np.uint8)).save(sys.argv[1] if len(sys.argv) > 1 else "/tmp/landmask.png")
