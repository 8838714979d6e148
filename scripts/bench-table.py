#!/usr/bin/env python3
"""Prints the ratio table of the benchmark programs' JSON output.

Each row was timed as "<row>/sdk/<n>" and "<row>/alternative/<n>" at inputs
of n = 1, 4 and 16 units. The ratio is the SDK's time over the alternative's
(the worst of the three inputs decides the goal); growth is the SDK's time
at 4 and 16 units over its time at 1 unit, which a linear operation keeps at
or below 4 and 16 (beside it the alternative's own growth, for memory effects
that both share).
"""
import json
import sys

# A row whose goal is its growth alone.
LINEAR = "linear"

ROWS = [
    ("composite_format", 'composite "{0}" format, 1-16 placeholders, vs fmt', 3.0),
    ("localized_text", "localised text, plain, vs a hash look-up", 5.0),
    ("localized_format", "localised composite text, vs hash look-up + fmt", 3.0),
    ("tint", "tint (monochrome + multiply), vs two integer loops", 4.0),
    ("monochrome", "monochrome pass, vs an integer loop", 4.0),
    ("invert", "invert pass, vs an integer loop", 4.0),
    ("multiply", "multiply pass (tint's second), vs an integer loop", 4.0),
    ("palette_json", "palette JSON read, vs nlohmann parse + extract", 2.0),
    ("palette_walk", "walking a palette's colours by index, vs a vector", 3.0),
    # A page's request, 8 to 128 listed credentials: origin and options read
    # from one parse, beside that parse alone.
    ("webauthn_create_request", "WebAuthn create request read, vs one JSON parse", 1.5),
    ("webauthn_get_request", "WebAuthn get request read, vs one JSON parse", 1.5),
    ("tagged_lines", "tagged computer lines, vs a string_view parse", 3.0),
    ("accessor_int32_get", "property accessor Int32 get, vs the container call", 1.3),
    ("accessor_int32_set", "property accessor Int32 set, vs the container call", 1.3),
    ("accessor_bool_get", "property accessor Bool get, vs the container call", 1.3),
    ("accessor_bool_set", "property accessor Bool set, vs the container call", 1.3),
    ("property_page_load_50_fields", "page of 50 fields loaded, vs 50 container reads", 2.0),
    ("property_page_save_50_fields", "page of 50 fields saved, vs 50 container writes", 2.0),
    # Where a page load's time goes, against the same reads; no goal of
    # their own.
    ("property_page_steps_only", "  of which the page's steps (no look-up), vs the same", None),
    ("property_page_reads_shown_by_hand", "  50 reads shown in their fields by hand, vs the same", None),
    # Lists of 1k, 4k and 16k rows, reloaded and scrolled to their end: the
    # goal is growth no worse than the same views placed by hand.
    ("table_reload", "table reloaded + scrolled, vs views placed by hand", LINEAR),
    ("outline_reload", "outline reloaded + scrolled, vs views placed by hand", LINEAR),
    ("collection_reload", "collection reloaded + scrolled, vs views by hand", LINEAR),
    ("colour_picker_open", "colour picker opened, 256-4,096 colours, vs swatches", LINEAR),
    ("colour_picker_reopen", "colour picker opened again, vs swatches into a window", LINEAR),
    # 1k, 4k and 16k services found and resolved one per turn of the main
    # loop, beside the same rows shown by hand with one reload.
    # Filters over 1k, 4k and 16k items, beside folding each with ICU and
    # searching it.
    ("popup_search_filter", "searchable pop-up filtered, vs ICU fold + search", 3.0),
    ("computer_picker_search", "computer picker searched, vs ICU fold + search", 3.0),
    ("computer_picker_fill", "computer picker filled by discovery, vs one reload", LINEAR),
    # 25 controls per unit: the column at 4 is a 100-control window.
    ("fullRedraw", "window of controls redrawn on the display, vs a bitmap", 1.5),
]
SCALES = (1, 4, 16)
# Growth above this share of the input's growth is not linear (a quadratic
# operation is 16 times over at 16 units).
LINEAR_SLACK = 1.5


def load(paths):
    """The fastest repetition of each benchmark: on a shared machine the other
    work only ever adds time, so the minimum is the steadiest figure."""
    times = {}
    for path in paths:
        with open(path) as handle:
            report = json.load(handle)
        for entry in report.get("benchmarks", []):
            if entry.get("run_type") == "aggregate":
                continue
            name = entry.get("run_name", entry["name"])
            time = entry["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
            times[name] = min(time, times.get(name, time))
    return times


def main(paths):
    times = load(paths)
    header = (f"{'operation':<54} {'ratio 1x':>8} {'4x':>6} {'16x':>6} {'goal':>5}  {'growth 4x':>9} {'16x':>6}"
              f"  {'(alt 4x':>7} {'16x)':>6}  result")
    print(header)
    print("-" * len(header))
    missing = False
    for row, title, goal in ROWS:
        try:
            sdk = [times[f"{row}/sdk/{n}"] for n in SCALES]
            alternative = [times[f"{row}/alternative/{n}"] for n in SCALES]
        except KeyError:
            print(f"{title:<54} (not measured)")
            missing = True
            continue
        ratios = [s / a for s, a in zip(sdk, alternative)]
        growth = [sdk[1] / sdk[0], sdk[2] / sdk[0]]
        alternativeGrowth = [alternative[1] / alternative[0], alternative[2] / alternative[0]]
        # Growth that the alternative shares (caches outgrown by both) is the
        # machine's, not the operation's.
        linear = all(g <= max(scale, a) * LINEAR_SLACK
                     for g, a, scale in zip(growth, alternativeGrowth, SCALES[1:]))
        if goal == LINEAR:
            verdict = "met" if linear else "NOT LINEAR"
            goalText = "lin"
        elif goal is None:
            verdict = "(breakdown)" + ("" if linear else ", NOT LINEAR")
            goalText = "-"
        else:
            verdict = ("met" if max(ratios) <= goal else "MISSED") + ("" if linear else ", NOT LINEAR")
            goalText = f"{goal:.1f}x"
        print(f"{title:<54} {ratios[0]:>7.2f}x {ratios[1]:>5.2f}x {ratios[2]:>5.2f}x {goalText:>5}"
              f"  {growth[0]:>8.2f}x {growth[1]:>5.2f}x  {alternativeGrowth[0]:>6.2f}x {alternativeGrowth[1]:>5.2f}x"
              f"  {verdict}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
