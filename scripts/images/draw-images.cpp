// Draws the programs' own image assets (check boxes and icons, PNG) and the sample container's skin pictures
// (PNG, turned into WebP by make-images.sh). Usage: draw-images ASSET_DIR SKIN_PNG_DIR
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RGB {
    double r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF9500 gives 255/255 = 1, 149/255 = 0.584 and 0.
// The masks drop whatever lies above the lowest 24 bits.
RGB hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// The colour becomes the context's source, in place of a gradient or group set before, and serves
// fills and strokes alike until another source is set.
void setColor(cairo_t* cr, RGB c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Only adds the outline to the path; the caller fills or strokes it. The y axis points down, so
// the arc from -90 to 0 degrees is the top right corner, and cairo joins each arc to the next with
// a straight side. The new sub-path keeps the first arc from being tied to a point left over from
// earlier drawing. r should be at most half the shorter side, or the corners run into each other.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Draws at 3x into a square of `points` points; the drawing code works in points.
void asset(const fs::path& dir, const std::string& name, double points, const std::function<void(cairo_t*)>& draw) {
    // 24 points make 72 pixels. The cast cuts off a fraction, which whole point sizes do not have.
    int px = static_cast<int>(points * 3);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    // Line widths scale along with the coordinates: a 2-point line comes out 6 pixels thick.
    cairo_scale(cr, 3, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, (dir / (name + "@3x.png")).c_str());
    // The context held a reference of its own, released above; this gives up the last one, so it
    // has to follow the write.
    cairo_surface_destroy(s);
}

// The corners are fractions of the size: at 20 points the stroke runs from (5.6, 10.4) down to
// (8.8, 13.4) and up to (14.4, 7.2). The rounded ends come from the caps asset() sets. The path
// must be empty on entry, since the stroke draws whatever is in it.
void tick(cairo_t* cr, double size, RGB c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, size * 0.28, size * 0.52);
    cairo_line_to(cr, size * 0.44, size * 0.67);
    cairo_line_to(cr, size * 0.72, size * 0.36);
    cairo_stroke(cr);
}

// The inset is the distance from the picture's edge to the ends of the arms: with size 24 and
// inset 5 they run from 5 to 19. The round caps add half the line width to each end.
void plus(cairo_t* cr, double size, RGB c, double width, double inset) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, size / 2, inset);
    cairo_line_to(cr, size / 2, size - inset);
    cairo_move_to(cr, inset, size / 2);
    cairo_line_to(cr, size - inset, size / 2);
    cairo_stroke(cr);
}

void chevron(cairo_t* cr, double size, RGB c, bool left) {
    setColor(cr, c);
    cairo_set_line_width(cr, size * 0.12);
    // a is the x of the two open ends and b that of the tip. Pointing left at 16 points, the ends
    // lie at 9.92 and the tip at 6.08; pointing right swaps the two.
    double a = left ? 0.62 : 0.38, b = left ? 0.38 : 0.62;
    cairo_move_to(cr, size * a, size * 0.22);
    cairo_line_to(cr, size * b, size * 0.5);
    cairo_line_to(cr, size * a, size * 0.78);
    cairo_stroke(cr);
}

// A check box: a circle or rounded square outline, filled with a tick when done.
void checkBox(const fs::path& dir, const std::string& name, RGB c, bool square, bool done) {
    asset(dir, name, 20, [&](cairo_t* cr) {
        if (square) {
            roundedRect(cr, 2, 2, 16, 16, 4);
        } else {
            // Radius 8 around the middle spans 2 to 18, the same extent as the square, so both
            // kinds of box line up in a list.
            cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI);
        }
        setColor(cr, c);
        if (done) {
            // The fill also empties the path, so the tick's stroke does not trace the box again.
            cairo_fill(cr);
            tick(cr, 20, {1, 1, 1}, 2);
        } else {
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    });
}

// Each asset() call starts a fresh context, so colour, line width and operator never carry over
// from one picture to the next, and the pictures can be reordered freely.
void drawAssets(const fs::path& dir) {
    const RGB black{0, 0, 0};
    // "emptyImage" is one transparent pixel at scale 1.
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    // A new ARGB surface starts out transparent, so it is written as it is. asset() would have
    // made it 3 pixels wide and added "@3x" to its name.
    cairo_surface_write_to_png(empty, (dir / "emptyImage.png").c_str());
    cairo_surface_destroy(empty);

    // Generic check boxes are drawn as templates: only their shape counts.
    checkBox(dir, "widgetundone", black, false, false);
    checkBox(dir, "widgetdone", black, false, true);
    checkBox(dir, "share_checkbox_nor", hex(0x8E8E93), false, false);
    checkBox(dir, "todaydone", hex(0x34C759), false, true);
    struct Skin {
        const char* id;
        unsigned color;
        bool square;
    };
    const std::vector<Skin> skins = {
        {"caisehuaxian", 0xE86A92, true},     {"jianyuebiji", 0x5B6770, true},
        {"merrychrismas", 0xC8102E, false},   {"caihongxiangrikui", 0xF4A300, false},
        {"plainnotes", 0x4A4A4A, true},       {"Blossom", 0xE58FB1, false},
        {"FloralWhisper", 0x9C7BB5, false},   {"NeonBorder", 0x39FF88, true},
        {"StickyNotes", 0xE0B000, true},      {"HalloweenBat", 0xFF7A1A, false},
        {"HalloweenCastle", 0x7E4BC2, false}, {"BakeryShop", 0xA0623A, true},
        {"ChristmasCheer", 0x1F8A4C, false},  {"CozyChristmas", 0xB3282D, true},
        {"lansehuaduo", 0x3A6FD8, false},     {"Galaxy", 0xFFF0A4, false},
        {"xiaokonglong", 0x5BAA4A, false},    {"DestressCube", 0x031B38, true},
        {"TextureGrid", 0x06839C, true},      {"ChillTime", 0x121212, false},
        {"FluffyList", 0x121212, false},      {"Blush", 0x20130C, false},
        {"RainyGlow", 0xFFFFFF, false},
    };
    for (const auto& s : skins) {
        checkBox(dir, std::string(s.id) + "widgetundone", hex(s.color), s.square, false);
        checkBox(dir, std::string(s.id) + "widgetdone", hex(s.color), s.square, true);
    }
    const unsigned blackButtons[] = {0x111111, 0x3A3A3A, 0x666666};
    // The names count from 1 while the index counts from 0, so the square box, at index 1, is the
    // picture ending in _2. The three open boxes share the single done picture below.
    for (int i = 0; i < 3; ++i) {
        checkBox(dir, "BlackButtonswidgetundone_" + std::to_string(i + 1), hex(blackButtons[i]), i == 1, false);
    }
    checkBox(dir, "BlackButtonswidgetdone", hex(0x111111), false, true);

    // The cover the option previews show for the Blush skin: a blush-pink square with soft round glows.
    asset(dir, "widget_Blush_11001_coverimage", 60, [&](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 60, 60);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.86, 0.84);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.62, 0.62);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, 60, 60);
        cairo_fill(cr);
        // The context keeps its own reference for as long as the pattern is its source; this only
        // gives up the one from creating it.
        cairo_pattern_destroy(p);
        // Centre x, centre y and radius in points. No two circles overlap (the closest centres are
        // 19.7 apart, with radii adding up to 18), so no brighter patch appears where two
        // see-through glows would meet.
        const double glows[][3] = {{18, 20, 9}, {42, 38, 12}, {24, 46, 6}};
        for (const auto& g : glows) {
            setColor(cr, {1, 1, 1}, 0.35);
            cairo_arc(cr, g[0], g[1], g[2], 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    asset(dir, "newjiahao", 24, [&](cairo_t* cr) { plus(cr, 24, black, 2.4, 5); });
    // The week widgets' day page: a calendar sheet with its binding rings.
    asset(dir, "empty", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 2);
        roundedRect(cr, 4, 6, 16, 14, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 4, 11);
        cairo_line_to(cr, 20, 11);
        // The rings start above the sheet's top edge at y 6 and end below it, from 4 to 8, so they
        // appear to pass through the paper. They share one stroke with the line under the header.
        cairo_move_to(cr, 9, 4);
        cairo_line_to(cr, 9, 8);
        cairo_move_to(cr, 15, 4);
        cairo_line_to(cr, 15, 8);
        cairo_stroke(cr);
    });
    asset(dir, "lockadd", 24, [&](cairo_t* cr) { plus(cr, 24, black, 2.4, 5); });
    for (const char* name : {"xinwidgetaddtask", "xinriliwidgetaddtask", "NeonBorderAddTask"}) {
        bool neon = std::string(name) == "NeonBorderAddTask";
        asset(dir, name, 24, [&](cairo_t* cr) {
            cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
            setColor(cr, neon ? hex(0x39FF88) : black);
            cairo_fill(cr);
            // The arms run from 7 to 17, well inside the disc, which spans 1 to 23. The plus is
            // drawn last because the disc would cover it.
            plus(cr, 24, neon ? black : RGB{1, 1, 1}, 2.2, 7);
        });
    }
    // Smart creation: a four-pointed sparkle in a filled circle.
    asset(dir, "xinwidgetsmarttask", 24, [&](cairo_t* cr) {
        cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
        setColor(cr, black);
        cairo_fill(cr);
        // Four curves lead from tip to tip, (12, 5), (19, 12), (12, 19) and (5, 12). Their control
        // points lie close to the middle, which pulls the sides inwards and makes a star rather
        // than a diamond.
        cairo_move_to(cr, 12, 5);
        cairo_curve_to(cr, 12.8, 10, 14, 11.2, 19, 12);
        cairo_curve_to(cr, 14, 12.8, 12.8, 14, 12, 19);
        cairo_curve_to(cr, 11.2, 14, 10, 12.8, 5, 12);
        cairo_curve_to(cr, 10, 11.2, 11.2, 10, 12, 5);
        cairo_close_path(cr);
        setColor(cr, RGB{1, 1, 1});
        cairo_fill(cr);
    });
    asset(dir, "V394WeekArrowLeft", 16, [&](cairo_t* cr) { chevron(cr, 16, black, true); });
    asset(dir, "V394WeekArrowRight", 16, [&](cairo_t* cr) { chevron(cr, 16, black, false); });
    // The today-next arrows keep their own colour (a mid grey that reads on light and dark skins).
    asset(dir, "TodayNextArrowLeft", 16, [&](cairo_t* cr) { chevron(cr, 16, hex(0x8E8E93), true); });
    asset(dir, "TodayNextArrowRight", 16, [&](cairo_t* cr) { chevron(cr, 16, hex(0x8E8E93), false); });
    // The daily-inspiration shortcuts (templates): calendar, add, smart creation, search.
    asset(dir, "V394DailyCalendar", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 1.8);
        roundedRect(cr, 4, 5.5, 16, 14.5, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 4, 10);
        cairo_line_to(cr, 20, 10);
        cairo_move_to(cr, 8.5, 3.5);
        cairo_line_to(cr, 8.5, 7);
        cairo_move_to(cr, 15.5, 3.5);
        cairo_line_to(cr, 15.5, 7);
        cairo_stroke(cr);
        // Each dot is filled before the next begins, which empties the path; otherwise cairo would
        // draw a line from the end of one arc to the start of the next.
        for (double x : {8.5, 12.0, 15.5}) {
            cairo_arc(cr, x, 14.5, 1.1, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    asset(dir, "V394DailyAdd", 24, [&](cairo_t* cr) { plus(cr, 24, black, 2.2, 5); });
    asset(dir, "V394DailySmart", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        // Built like the sparkle above but with tips at 3 and 21 instead of 5 and 19, as there is
        // no disc around it to leave room for.
        cairo_move_to(cr, 12, 3);
        cairo_curve_to(cr, 13, 9.5, 14.5, 11, 21, 12);
        cairo_curve_to(cr, 14.5, 13, 13, 14.5, 12, 21);
        cairo_curve_to(cr, 11, 14.5, 9.5, 13, 3, 12);
        cairo_curve_to(cr, 9.5, 11, 11, 9.5, 12, 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    asset(dir, "V394DailySearch", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 10.5, 10.5, 6, 0, 2 * M_PI);
        cairo_stroke(cr);
        // The handle starts 6.36 from the lens's centre, within the ring's stroke, which covers 5
        // to 7. So the two join without a gap and the handle does not show inside the lens.
        cairo_move_to(cr, 15, 15);
        cairo_line_to(cr, 20, 20);
        cairo_stroke(cr);
    });
    asset(dir, "ic_arrow_drop_qian", 16, [&](cairo_t* cr) { chevron(cr, 16, black, true); });
    asset(dir, "ic_arrow_drop_hou", 16, [&](cairo_t* cr) { chevron(cr, 16, black, false); });
    asset(dir, "TodayNextCheck", 20, [&](cairo_t* cr) { tick(cr, 20, black, 2.2); });
    asset(dir, "quan", 20, [&](cairo_t* cr) {
        cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI);
        setColor(cr, black);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    });
    asset(dir, "ic_repeatcalender", 16, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 1.4);
        // Sweeps 315 degrees clockwise from the top, leaving a gap of 45 degrees at the upper
        // left. The start point is (8, 2.5), the middle of the arrowhead's base below, so the head
        // sits right on the end of the arc.
        cairo_arc(cr, 8, 8, 5.5, -M_PI / 2, M_PI * 1.25);
        cairo_stroke(cr);
        cairo_move_to(cr, 8, 0.8);
        cairo_line_to(cr, 10.6, 2.5);
        cairo_line_to(cr, 8, 4.2);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    // A subscribed calendar's event in the month grid: a calendar leaf with its binding rings.
    asset(dir, "ic_订阅日历widget", 16, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 1.4);
        roundedRect(cr, 2, 3, 12, 11, 2);
        cairo_stroke(cr);
        // This filled band has the same black as the rings that follow, so of the rings only the
        // ends standing above the sheet can be seen.
        cairo_rectangle(cr, 2, 3, 12, 3.5);
        cairo_fill(cr);
        for (double x : {5.5, 10.5}) {
            cairo_move_to(cr, x, 1.2);
            cairo_line_to(cr, x, 4.5);
        }
        cairo_stroke(cr);
        for (double x : {5.0, 8.0, 11.0}) {
            cairo_arc(cr, x, 10, 0.9, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    asset(dir, "categorymenu", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 2);
        for (double y : {7.0, 12.0, 17.0}) {
            cairo_move_to(cr, 5, y);
            cairo_line_to(cr, 19, y);
        }
        cairo_stroke(cr);
    });
    asset(dir, "categoryicon_All", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        // Squares of 6 points at 5 and 13 leave a gap of 2 and end at 19, so the block keeps 5
        // points of margin on each side.
        for (double x : {5.0, 13.0}) {
            for (double y : {5.0, 13.0}) {
                roundedRect(cr, x, y, 6, 6, 1.5);
                cairo_fill(cr);
            }
        }
    });
    asset(dir, "share_ic_notes", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_set_line_width(cr, 1.6);
        roundedRect(cr, 5, 3, 14, 18, 2.5);
        cairo_stroke(cr);
        for (double y : {9.0, 13.0, 17.0}) {
            cairo_move_to(cr, 8.5, y);
            cairo_line_to(cr, 15.5, y);
        }
        cairo_stroke(cr);
    });
    asset(dir, "normal_kongImage", 64, [&](cairo_t* cr) {
        setColor(cr, hex(0xC7CCD6));
        cairo_set_line_width(cr, 3);
        roundedRect(cr, 12, 10, 40, 44, 6);
        cairo_stroke(cr);
        // The tick takes the full 64 points as its size, not the sheet's: its corners, about
        // (17.9, 33.3), (28.2, 42.9) and (46.1, 23.0), still fall within the sheet.
        tick(cr, 64, hex(0xC7CCD6), 3);
    });
    // The focus live activity's round buttons: drawn by their shape only, in the button's tint.
    asset(dir, "pause.circle.fill1", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        // The two bars, 7.5 to 10.5 and 13.5 to 16.5, mirror each other about the middle at 12. No
        // disc is drawn around them.
        cairo_rectangle(cr, 7.5, 6.5, 3, 11);
        cairo_rectangle(cr, 13.5, 6.5, 3, 11);
        cairo_fill(cr);
    });
    asset(dir, "play.circle.fill1", 24, [&](cairo_t* cr) {
        setColor(cr, black);
        cairo_move_to(cr, 8.5, 6);
        cairo_line_to(cr, 18, 12);
        cairo_line_to(cr, 8.5, 18);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    asset(dir, "stop.circle.fill1", 24, [&](cairo_t* cr) {
        cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
        setColor(cr, black);
        cairo_fill(cr);
        // Erases instead of painting, so the square becomes a transparent hole in the disc. A
        // white square would be lost once the picture is tinted by its shape. The operator stays
        // set, so anything drawn after this in the same picture would erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        roundedRect(cr, 8, 8, 8, 8, 1.5);
        cairo_fill(cr);
    });
    for (const char* name : {"islandicon", "iconfocus"}) {
        asset(dir, name, 24, [&](cairo_t* cr) {
            cairo_arc(cr, 12, 12, 10, 0, 2 * M_PI);
            setColor(cr, hex(0xFF9500));
            cairo_fill(cr);
            setColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, 2);
            // Both hands are one line through the centre, so the round join there leaves no notch.
            cairo_move_to(cr, 12, 6);
            cairo_line_to(cr, 12, 12);
            cairo_line_to(cr, 16, 14);
            cairo_stroke(cr);
        });
    }
}

// --- Skins ---

using Scene = std::function<void(cairo_t*, double w, double h)>;

// Unlike asset(), this works in pixels with no scale, so a scene must place things by fractions of
// w and h to fit each widget shape. The folder is made when missing, and a second call with the
// same folder and name replaces the first picture.
void skin(const fs::path& dir, const std::string& folder, const std::string& name, int w, int h, const Scene& scene) {
    fs::create_directories(dir / folder);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    scene(cr, w, h);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, (dir / folder / (name + ".png")).c_str());
    cairo_surface_destroy(s);
}

// Covers the whole picture opaquely and so hides whatever was there: a scene has to call it before
// its other drawing.
void verticalGradient(cairo_t* cr, double w, double h, RGB top, RGB bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// top is the height of the ridge at the right edge; the left edge lies 6% of h lower, with a rise
// and a dip between. For h 474 and a top of 0.68 h, the left edge is at 350.8 and the right at
// 322.3. The shape is filled down to the bottom edge, so nearer hills have to be drawn after
// farther ones.
void hill(cairo_t* cr, double w, double h, double top, RGB c) {
    setColor(cr, c);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top + h * 0.06);
    cairo_curve_to(cr, w * 0.3, top - h * 0.08, w * 0.6, top + h * 0.12, w, top);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// r is the distance from the middle to the centre of a petal, not the flower's outer radius. A
// petal reaches 0.75 r either way, from 0.25 r to 1.75 r, and the brown disc of 0.7 r, drawn last,
// covers the inner ends.
void sunflower(cairo_t* cr, double x, double y, double r) {
    setColor(cr, hex(0xF6C21C));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        cairo_rotate(cr, a);
        cairo_scale(cr, r * 0.75, r * 0.32);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path was transformed when the arc was added, so it stays an ellipse. Restoring puts
        // the axes back for the next petal, whose shift would otherwise be added to this one.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    setColor(cr, hex(0x6B3E1E));
    cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
}

// (x, y) is the centre of the left puff, not of the cloud, which reaches from x - r to x + 3.2 r
// and from y - 1.6 r to y + r.
void cloud(cairo_t* cr, double x, double y, double r) {
    // Drawn opaque into a group and laid down once, so the overlapping parts do not show.
    cairo_push_group(cr);
    setColor(cr, {1, 1, 1});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r * 1.1, y - r * 0.4, r * 1.2, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r * 2.3, y, r * 0.9, 0, 2 * M_PI);
    cairo_rectangle(cr, x, y, r * 2.3, r * 0.9);
    // The three circles and the rectangle run the same way round, so their overlaps count as
    // inside. The even-odd rule would leave holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // Ending the group brings back the state from before it, but the group itself is now the
    // source, so a caller must set a colour before drawing anything else.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
}

const Scene sunflowerScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xFFE9A8), hex(0xFFD36E));
    setColor(cr, hex(0xFFF6D8), 0.9);
    cairo_arc(cr, w * 0.82, h * 0.2, std::min(w, h) * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    hill(cr, w, h, h * 0.68, hex(0x8CBF5A));
    hill(cr, w, h, h * 0.8, hex(0x5E9E3A));
    // Sizes come from the shorter side, so the flowers stay round and do not swell in a wide
    // picture: at 1014 x 474, r is 23.7 pixels. The five stand at 10% to 90% of the width,
    // alternately at 78% and 83% of the height.
    double r = std::min(w, h) * 0.05;
    for (int i = 0; i < 5; ++i) sunflower(cr, w * (0.1 + 0.2 * i), h * (0.78 + 0.05 * (i % 2)), r);
};

const Scene skyScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0x6FB7F2), hex(0xD6EEFF));
    double r = std::min(w, h) * 0.07;
    cloud(cr, w * 0.08, h * 0.3, r);
    cloud(cr, w * 0.55, h * 0.18, r * 0.8);
    // The largest cloud still fits a square picture: at 474 pixels it starts from 308 with r 36.5
    // and ends at 308 + 3.2 x 36.5 = 425.
    cloud(cr, w * 0.65, h * 0.62, r * 1.1);
};

const Scene pinkScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xFFD9E6), hex(0xF7A8C4));
    hill(cr, w, h, h * 0.72, hex(0xF08BB0));
    hill(cr, w, h, h * 0.84, hex(0xD9668F));
    setColor(cr, {1, 1, 1}, 0.55);
    for (int i = 0; i < 7; ++i) {
        // The remainder spreads the dots over three rows at 20%, 30% and 40% of the height, while
        // x moves on evenly from 8% to 92%.
        cairo_arc(cr, w * (0.08 + 0.14 * i), h * (0.2 + 0.1 * (i % 3)), std::min(w, h) * 0.018, 0, 2 * M_PI);
        cairo_fill(cr);
    }
};

void tree(cairo_t* cr, double x, double ground, double r, RGB crown) {
    setColor(cr, hex(0x6B4226));
    cairo_rectangle(cr, x - r * 0.12, ground - r * 1.2, r * 0.24, r * 1.2);
    cairo_fill(cr);
    setColor(cr, crown);
    cairo_arc(cr, x, ground - r * 1.5, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void leaf(cairo_t* cr, double x, double y, double r, double angle, RGB c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The turn comes before the scale in the code, so the circle is flattened along the leaf's own
    // axis first and turned afterwards. In the other order the leaf would come out skewed.
    cairo_rotate(cr, angle);
    cairo_scale(cr, r, r * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Set after the restore, which would bring back the earlier colour.
    setColor(cr, c);
    cairo_fill(cr);
}

const Scene autumnScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xF7E4B5), hex(0xF2D798));
    hill(cr, w, h, h * 0.74, hex(0xD9A441));
    double r = std::min(w, h) * 0.09;
    const unsigned crowns[] = {0xD96432, 0xE8913A, 0xB8452A, 0xE8B23A};
    for (int i = 0; i < 4; ++i) tree(cr, w * (0.14 + 0.24 * i), h * (0.84 + 0.03 * (i % 2)), r, hex(crowns[i]));
    hill(cr, w, h, h * 0.88, hex(0xB9852E));
    for (int i = 0; i < 9; ++i) {
        // The colours and the four rows repeat with i % 4 and the angle grows by 0.7 radians a
        // leaf: leaf 5 has the second colour, lies at 21% of the height and is turned by 3.5
        // radians.
        leaf(cr, w * (0.06 + 0.11 * i), h * (0.12 + 0.09 * (i % 4)), r * 0.22, i * 0.7, hex(crowns[i % 4]));
    }
};

const Scene nightTravelScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0x08182E), hex(0x1E3A66));
    setColor(cr, {1, 1, 1}, 0.85);
    for (int i = 0; i < 24; ++i) {
        // The remainders scatter the stars without a random generator, so each run draws the same
        // sky. Star 3 has x 0.07 + 1.131 = 1.201, which wraps to 0.201, and y 0.683, which wraps
        // at 0.6 to 0.083. The second limit keeps the stars in the upper 60%.
        double x = w * std::fmod(0.07 + i * 0.377, 1.0), y = h * std::fmod(0.05 + i * 0.211, 0.6);
        cairo_arc(cr, x, y, std::min(w, h) * (i % 3 == 0 ? 0.008 : 0.005), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A crescent: a disc with a second disc cut out of one side.
    double m = std::min(w, h) * 0.09;
    // Within the group the clearing disc erases only the moon; drawn straight onto the picture it
    // would cut a hole in the sky as well. Ending the group also brings back the normal operator
    // for the hills.
    cairo_push_group(cr);
    setColor(cr, hex(0xFFD964));
    cairo_arc(cr, w * 0.8, h * 0.24, m, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, w * 0.8 + m * 0.45, h * 0.24 - m * 0.2, m * 0.85, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    hill(cr, w, h, h * 0.72, hex(0x16294A));
    hill(cr, w, h, h * 0.84, hex(0x0B1628));
};

const Scene blueTextureScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xBCD3FF), hex(0xACC8FF));
    setColor(cr, {1, 1, 1}, 0.35);
    double step = std::min(w, h) * 0.06;
    cairo_set_line_width(cr, step * 0.18);
    // Each line leans right by h on its way up, so the first must start h to the left of the
    // picture for the upper left corner to be covered. At 1014 x 474 the step is 28.44 and x runs
    // from -474, which makes 53 lines.
    for (double x = -h; x < w; x += step) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
    cairo_stroke(cr);
};

// The custom background a user picked for the widget 12002: the sky with a sun over a meadow.
const Scene customSkyScene = [](cairo_t* cr, double w, double h) {
    skyScene(cr, w, h);
    setColor(cr, hex(0xFFD964));
    cairo_arc(cr, w * 0.86, h * 0.22, std::min(w, h) * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    hill(cr, w, h, h * 0.8, hex(0x8CBF5A));
};

// The common cover of the RainyGlow skin: a night street glow behind slanted rain.
const Scene rainyGlowScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0x1B2140), hex(0x3C3F6B));
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.7, h * 0.75, 0, w * 0.7, h * 0.75, w * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.8, 0.45, 0.7);
    // The outer stop has the same colour as the inner one with alpha 0, so the glow fades without
    // changing its hue. Past the outer circle cairo goes on with this last stop, so painting the
    // whole picture adds nothing there.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.8, 0.45, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, std::min(w, h) * 0.008);
    for (int i = 0; i < 40; ++i) {
        // Steps of 0.618 and 0.377, wrapped at 1, spread the streaks the same way on each run:
        // streak 2 starts at x 0.266 and y 0.864.
        double x = w * std::fmod(0.03 + i * 0.618, 1.0), y = h * std::fmod(0.11 + i * 0.377, 1.0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - w * 0.02, y + h * 0.07);
    }
    // One stroke for the whole path, so streaks that cross are not brighter where they meet.
    cairo_stroke(cr);
};

// The common cover of the Galaxy skin: stars over a pale yellow band across the night.
const Scene galaxyScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0x05030F), hex(0x1A1033));
    // The gradient runs from the bottom left corner to the top right, and its colours lie across
    // that line, so the band itself falls from upper left to lower right. It shows only between
    // 0.3 and 0.7 and is strongest in the middle; the ends stay transparent.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, h, w, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.3, 1.0, 0.94, 0.64, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1.0, 0.94, 0.64, 0.45);
    cairo_pattern_add_color_stop_rgba(band, 0.7, 1.0, 0.94, 0.64, 0);
    cairo_set_source(cr, band);
    cairo_paint(cr);
    cairo_pattern_destroy(band);
    setColor(cr, {1, 1, 1}, 0.9);
    for (int i = 0; i < 36; ++i) {
        double x = w * std::fmod(0.05 + i * 0.437, 1.0), y = h * std::fmod(0.09 + i * 0.291, 1.0);
        cairo_arc(cr, x, y, std::min(w, h) * (i % 4 == 0 ? 0.009 : 0.005), 0, 2 * M_PI);
        cairo_fill(cr);
    }
};

// The cover skins' own pictures behind the widgets' lists: plain light fields for the skins with dark text.
const Scene blushScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xFFE6E1), hex(0xF7C6C3));
    // Fractions for x of the width, y of the height and radius of the shorter side: in a 474-pixel
    // square the first glow is centred on (104, 133) with a radius of 76.
    const double glows[][3] = {{0.22, 0.28, 0.16}, {0.72, 0.56, 0.22}, {0.36, 0.82, 0.1}};
    for (const auto& g : glows) {
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_arc(cr, w * g[0], h * g[1], std::min(w, h) * g[2], 0, 2 * M_PI);
        cairo_fill(cr);
    }
};

const Scene fluffyListScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xE9EEFF), hex(0xF6EEFB));
    double r = std::min(w, h) * 0.06;
    // In a square picture this cloud's left puff just touches the edge, as its x and its radius
    // are both 6% of the side. A larger r would cut it off there.
    cloud(cr, w * 0.06, h * 0.22, r);
    cloud(cr, w * 0.6, h * 0.12, r * 0.8);
    cloud(cr, w * 0.42, h * 0.7, r * 1.1);
};

const Scene chillTimeScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xFBF1E4), hex(0xEEDCC6));
    setColor(cr, hex(0xFFD98A), 0.8);
    cairo_arc(cr, w * 0.84, h * 0.18, std::min(w, h) * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, hex(0x8CC6D9), 0.55);
    cairo_set_line_width(cr, std::min(w, h) * 0.012);
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.74 + 0.08 * i);
        cairo_move_to(cr, 0, y);
        // Each curve bends up and then down over an eighth of the width and ends at y again, where
        // the next one begins, so the wave has no breaks. Dividing by 8 is exact in floating
        // point, so the loop ends after eight curves right at the edge: at 1014 pixels each is
        // 126.75 long.
        for (double x = 0; x < w; x += w / 8) {
            cairo_curve_to(cr, x + w / 32, y - h * 0.025, x + w / 16 + w / 32, y + h * 0.025, x + w / 8, y);
        }
        cairo_stroke(cr);
    }
};

const Scene textureGridScene = [](cairo_t* cr, double w, double h) {
    verticalGradient(cr, w, h, hex(0xF1FAFB), hex(0xE2F3F6));
    setColor(cr, hex(0x06839C), 0.14);
    double step = std::min(w, h) * 0.08;
    cairo_set_line_width(cr, step * 0.05);
    // Starting one step in keeps a line off the picture's edge. In a 474-pixel square the step is
    // 37.92 and the lines run from there to 455.04, twelve each way.
    for (double x = step; x < w; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = step; y < h; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // Both directions go into a single stroke, so the crossings are no darker than the faint lines
    // themselves.
    cairo_stroke(cr);
};

void drawSkins(const fs::path& dir) {
    // Phone pictures at 3x of the 393-point phone's widget sizes; tablet pictures at 2x of the 12.9-inch sizes.
    struct Size {
        const char* family;
        int w, h;
    };
    const Size phone[] = {{"large", 1014, 1062}, {"medium", 1014, 474}, {"small", 474, 474}};
    const Size pad[] = {{"large", 758, 758}, {"medium", 758, 340}, {"small", 340, 340}};
    struct Entry {
        const char* id;
        const Scene* scene;
        const char* largeName = "large";  // the autumn skin spells its large picture "lagre"
    };
    for (const auto& e : {Entry{"sunflower", &sunflowerScene}, Entry{"sky", &skyScene}, Entry{"pinkScene1", &pinkScene},
                          Entry{"autumn", &autumnScene, "lagre"}, Entry{"night_travel", &nightTravelScene},
                          Entry{"blueTexture", &blueTextureScene}}) {
        for (const auto& s : phone) {
            // Only the large picture takes its name from the entry: the autumn skin gets
            // skin_widget_lagre_autumn but skin_widget_medium_autumn.
            std::string family = std::string(s.family) == "large" ? e.largeName : s.family;
            skin(dir, std::string("skin/") + e.id, "skin_widget_" + family + "_" + e.id, s.w, s.h, *e.scene);
        }
        skin(dir, std::string("skin/") + e.id, std::string("skin_cover_") + e.id, 1014, 474, *e.scene);
    }
    // "sky" is not among the scenes offered to the widgets further down, so the loop there does
    // not overwrite this picture.
    skin(dir, "skin/sky", "widget_sky_12002_bgimage", 1014, 474, customSkyScene);
    // Covers the option previews find: the cover skins' common covers, and the sakura cover that the sample's
    // background document names for pinkScene1.
    skin(dir, "skin/RainyGlow", "widget_RainyGlow_11001_coverimage", 474, 474, rainyGlowScene);
    skin(dir, "skin/Galaxy", "widget_Galaxy_11001_coverimage", 474, 474, galaxyScene);
    skin(dir, "skin/pinkScene1", "skin_cover_sakura", 1014, 474, pinkScene);
    for (const auto& s : pad) {
        // The "_ipad" ending belongs to the folder alone; the file names end in "_sunflower" as
        // they do for the phone.
        skin(dir, "paidskin/sunflower_ipad", std::string("skin_widget_") + s.family + "_sunflower", s.w, s.h,
             sunflowerScene);
    }

    // The pictures a widget draws for a background that names its own, "widget_<skin>_<code>_bgimage" (the paging
    // month widget 33002 uses 33001's), and the small list 11003's "<skin>_headerimage": for every picture
    // background the widget's options offer, at the widget's size. The cover skins are offered to the list and
    // date widgets, Galaxy also to the week and month widgets but not to 11002 and 12002.
    struct Picture {
        const char* id;
        const Scene* scene;
    };
    const Picture scenes[] = {{"sunflower", &sunflowerScene}, {"pinkScene1", &pinkScene}};
    const Picture covers[] = {{"RainyGlow", &rainyGlowScene},
                              {"Blush", &blushScene},
                              {"FluffyList", &fluffyListScene},
                              {"ChillTime", &chillTimeScene},
                              {"TextureGrid", &textureGridScene}};
    const Picture galaxy{"Galaxy", &galaxyScene};
    // These names rest on the order of the phone table: moving a row there would give widgets
    // pictures of another size without an error.
    const Size& small = phone[2];
    const Size& medium = phone[1];
    const Size& large = phone[0];
    struct Widget {
        const char* code;
        const Size& size;
        bool coverSkins;
        bool galaxy;
    };
    const Widget widgets[] = {{"11001", small, true, true},  {"11002", small, true, false},
                              {"12001", medium, true, true}, {"12002", medium, true, false},
                              {"13001", large, true, true},  {"22001", medium, false, true},
                              {"23001", large, false, true}, {"32001", medium, false, true},
                              {"33001", large, false, true}, {"41001", small, false, false}};
    for (const auto& widget : widgets) {
        // The two scenes go to each widget, and the flags add the rest: 13001 gets 2 + 5 + 1 = 8
        // pictures of 1014 x 1062, 11002 gets 7 without Galaxy, and 41001 just the two.
        std::vector<Picture> offered(std::begin(scenes), std::end(scenes));
        if (widget.coverSkins) offered.insert(offered.end(), std::begin(covers), std::end(covers));
        if (widget.galaxy) offered.push_back(galaxy);
        for (const auto& picture : offered) {
            skin(dir, std::string("skin/") + picture.id,
                 std::string("widget_") + picture.id + "_" + widget.code + "_bgimage", widget.size.w, widget.size.h,
                 *picture.scene);
        }
    }
    for (const auto& picture : scenes) {
        skin(dir, std::string("skin/") + picture.id, std::string(picture.id) + "_headerimage", small.w, small.h,
             *picture.scene);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_DIR SKIN_PNG_DIR\n", argv[0]);
        return 2;
    }
    // asset() writes straight into its directory and does not create it, so this must come first.
    // skin() makes its own folders, parents included, so the second argument needs no such step.
    fs::create_directories(argv[1]);
    drawAssets(argv[1]);
    drawSkins(argv[2]);
    return 0;
}
