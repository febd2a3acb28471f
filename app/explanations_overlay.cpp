/*
 * Builds the scrolling help page from text held in this program. The longer sections are string
 * constants, the lists are joined into single strings by small functions, and the shortcut list is
 * generated from the sidebar's own rows. The constructor sets up the header and an empty column,
 * has buildContent fill that column with a tagline and six titled sections, and then puts it in
 * the scroll area. Nothing is updated afterwards, so a text is fixed once the page has been
 * created.
 */
#include "app/explanations_overlay.hpp"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/chrome_scroll_area.hpp"
#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/explanation_text.hpp"
#include "app/main_layout.hpp"

namespace spiral {

namespace {

// Text column insets inside the scroll area, px: the column is the visible width less 2 x 32.
constexpr int contentTop = 22;
constexpr int contentSide = 32;
constexpr int contentBottom = 60;

// This and the texts below are UTF-8 and must be turned into QStrings with fromUtf8; a Latin-1
// conversion would garble the dashes, subscripts and Greek letters.
const char* const kTagline =
    "Infinite coastlines, coloured by hand and one click deeper at a time: this is Spiralmonger.";

const char* const kWhatAmILookingAt =
    "To paint the Mandelbrot set, we go point by point across the plane. Every point is a complex "
    "number C = x + i·y, and for each one we repeat Zₙ₊₁ = Zₙ² + C, starting from Z₀\u00a0=\u00a00. For some "
    "points the sequence stays small forever: they belong to the set, the dark body in the middle "
    "of the picture. For all the others it sooner or later runs off to infinity, and we colour each "
    "of them by how quickly it escaped. Zoom in on the edge and it never smooths out: spirals, "
    "seahorses, lightning forks and tiny copies of the whole set keep turning up at every depth. "
    "That endless, self-similar roughness is what makes it a fractal, the same kind of shape you "
    "find in coastlines, ferns, clouds, lightning and river deltas.";

// The compiler joins the pieces with nothing between them, so each piece but the last ends with
// its own space. Dropping one runs two words together.
const char* const kHistory =
    "The word fractal comes from the Latin fractus, broken. It was coined in the 1970s by a "
    "mathematician who argued that nature is not made of smooth shapes: clouds are not spheres, "
    "mountains are not cones and coastlines are not circles, yet all of them follow rules that "
    "repeat at every scale. The first computer images of the set were printed around 1980, coarse "
    "and in black and white; within a few years faster machines and colour screens made it one of "
    "the most famous pictures in mathematics, on magazine covers, posters and record sleeves. In "
    "principle the zoom goes on forever. In practice it goes on until your computer runs out of "
    "decimal places, at which point the universe politely suggests you go outside.";

// The size is written out, so it has to match the entries. One entry too many does not compile,
// but a missing entry, or a missing comma that merges two, leaves a null pointer at the end, which
// fromUtf8 turns into an empty line. The bullet sign is part of each text. The wording names
// buttons and gestures, so it has to change along with them.
constexpr std::array<const char*, 14> kHowItWorksBullets{
    "• Pinch anywhere on the fractal (on a touchpad, or hold Ctrl and turn the mouse wheel) to "
    "draw a zoom rectangle around the place you want to see closer.",
    "• Click inside that selection to zoom into it. The number of iterations rises as you go "
    "deeper, so the detail stays sharp, and the readout shows how long each picture took.",
    "• Right-click anywhere on the fractal, or on the Julia panel, for Save Image…, Record Palette "
    "Animation…, Reset View and Reset All (which also rolls a new palette and switches off every "
    "shading effect).",
    "• Swipe right with two fingers to step back through your zoom history and left to step "
    "forward again; the mouse's Back and Forward buttons and Ctrl+← / Ctrl+→ do the same.",
    "• Double-tap (double-click) the picture to roll a fresh palette in the current style; SMOOTH "
    "and RANDOM switch between soft blended gradients and independent random colours.",
    "• Click ANIMATE to set the palette spinning on its own. Drag up or down on the picture to "
    "turn the palette by hand.",
    "• Swipe up or down with two fingers (or turn the mouse wheel) to make the colour bands "
    "tighter or wider; with RELIEF on, the same gesture moves the light instead.",
    "• Click DISTANCE ESTIMATION, GLOW, TRAPS, or RELIEF to shade the outside of the set: a crisp "
    "dark outline along the boundary, a warm halo around it, bright filaments where orbits brush "
    "the axes, and a lit 3D landscape. RELIEF looks best with a SMOOTH palette.",
    "• Click SOUND to have your microphone drive the palette instead: loudness pulses the colours, "
    "the pitch of your voice shifts the hue, treble flares the glow and bass deepens the relief. "
    "It replaces ANIMATE and turns GLOW and RELIEF on while it runs.",
    "• Click AUTO to let Spiralmonger explore on its own: every few seconds it zooms towards "
    "something interesting, and starts over when it gets too deep. It stops as soon as you "
    "navigate yourself.",
    "• Click EXPAND, next to PALETTE in the sidebar, to browse every palette: the built-in ones, "
    "the ones you saved and the .map palette files you imported, including those from the online "
    "library.",
    "• Click EXPAND, next to BOOKMARKS in the sidebar, to save places and go back to them. A "
    "bookmark keeps the location, the palette and the shading, but not AUTO or ANIMATE. Share one "
    "and it travels as a spiralmonger:// link that opens the same view wherever Spiralmonger runs.",
    "• Click ⤢ FULL SCREEN to give the whole window to the picture. A tag in the corner swaps "
    "between the Mandelbrot and the Julia picture; Escape brings the sidebar and the bar back.",
    "• Your desktop's own full screen (from the window menu or its shortcut) only makes the "
    "window bigger: the sidebar and the bar stay where they are.",
};

// Plain paragraphs without a bullet sign; howItWorksText sets them apart with blank lines. MAX
// ITER is quoted as a label of the readout and has to match it.
constexpr std::array<const char*, 3> kHowItWorksParagraphs{
    "You don’t need to know any of the math involved to enjoy this: click around, zoom in, change "
    "the colours and see what turns up. There is no account, no ads and no data collection; the "
    "only time Spiralmonger goes online is when you open the online library yourself.",
    "One more number worth knowing: MAX ITER in the readout is the iteration ceiling, how many "
    "times each point is tried before we count it as part of the set. It rises as you zoom deeper, "
    "because near the edge the points take longer and longer to make up their minds.",
    "You'll also see a small Julia set panel in the sidebar. It shows the Julia set for the point "
    "at the centre of your view and follows you as you move. It has the same right-click menu as "
    "the main picture, and in full screen the swap tag puts it on the big screen.",
};

// Quotes the title of the first section, so the two must be changed together. The closing blank
// line is needed because mathsText appends the bullets directly.
const char* const kMathsIntroduction =
    "The “WHAT AM I ACTUALLY LOOKING AT?” section above covers the core idea: repeat "
    "Zₙ₊₁ = Zₙ² + C and watch whether it escapes. Everything else turns that yes-or-no answer into "
    "a picture worth looking at, and finds it quickly.\n\n";

// The formulas are prose and nothing here evaluates them. To check a change to the wording, try
// numbers: with n = 10 and ln|Zₙ| = 2, log₂ gives 1 and ν is 10; with ln|Zₙ| = 4 it gives 2 and ν
// is 9. For the relief, ν = 0 gives H = 0 and ν = maxIter gives H = 1. The glow is 1 at d = 0 and
// about 0.22 at d = w.
constexpr std::array<const char*, 7> kMathsBullets{
    "• Smooth coloring. Whole iteration counts give hard bands, so every escaped point gets a "
    "continuous count ν = n + 1 − log₂(ln|Zₙ|), which slides from one band to the next and picks "
    "its place in the palette.",
    "• Distance estimation. Next to Zₙ we follow its derivative, Z′ₙ₊₁ = 2·Zₙ·Z′ₙ + 1, which "
    "estimates how far a point lies from the set: d(c) ≈ 2|Zₙ|·ln|Zₙ| / |Z′ₙ|. Points closer than "
    "about one pixel fade to black on a logarithmic scale, drawing a thin anti-aliased outline.",
    "• Glow. The same distance lights a soft halo, exp(−γ·d(c) / w) with γ ≈ 1.5 and w a fraction "
    "of a pixel, blended in as a warm white tint.",
    "• Orbit traps. While a point iterates we keep its orbit's closest approach to either axis, "
    "min(|Re Zₖ|, |Im Zₖ|); orbits that brush an axis light up as fine filaments.",
    "• 3D relief. The smooth count becomes an elevation, H = ln(1+ν) / ln(1+maxIter); normals come "
    "from neighbouring pixels, and Blinn-Phong lighting turns the picture into a landscape lit "
    "from wherever you put the light.",
    "• Finding the interior, the fast way. Points in the main cardioid or the period-2 bulb are "
    "recognised by a direct test and never iterated; for the rest, Brent's cycle detection "
    "compares the orbit with checkpoints at powers of two and stops as soon as it repeats.",
    "• Julia sets. The sidebar panel shows the Julia set for the constant at the centre of the "
    "Mandelbrot view, the point shown as CENTER in the readout: the same formula with C held "
    "still and Z₀ running over the plane.",
};

// One label shows both paragraphs, so the blank line between them is part of the text.
const char* const kAbout =
    "There are plenty of Mandelbrot explorers already. Spiralmonger is one more because we wanted "
    "a fast, honest, hand-built one: every pixel computed on your own machine, on all of its "
    "cores, with nothing faked along the way.\n\n"
    "The vintage palettes in the online library come from the Fractint community, which also gave "
    "us the .map palette format and the idea of palette cycling. Thank you for decades of colour.";

QString mathsText() {
    QStringList bullets;
    for (const char* bullet : kMathsBullets) bullets << QString::fromUtf8(bullet);
    return QString::fromUtf8(kMathsIntroduction) + bullets.join(QLatin1Char('\n'));
}

}  // namespace

// Single line breaks keep the bullets together as one list, and a blank line separates it from the
// paragraphs and these from each other. Joining, instead of appending a break after each entry,
// leaves none at the end, where it would add an empty line and widen the gap to the next section.
QString howItWorksText() {
    QStringList bullets;
    for (const char* bullet : kHowItWorksBullets) bullets << QString::fromUtf8(bullet);
    QStringList paragraphs;
    for (const char* paragraph : kHowItWorksParagraphs) paragraphs << QString::fromUtf8(paragraph);
    return bullets.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + paragraphs.join(QStringLiteral("\n\n"));
}

// Taken from the sidebar's rows, so a shortcut added there appears here without an edit. An action
// "Save" with the keys "S" becomes "• Save — S". With no rows the result is empty and the section
// keeps just its title.
QString keyboardShortcutsText() {
    QStringList lines;
    for (const ShortcutRow& row : sidebarShortcutRows()) {
        lines << QStringLiteral("• ") + QString::fromStdString(row.action) + QStringLiteral(" — ") +
                     QString::fromStdString(row.keys);
    }
    return lines.join(QLatin1Char('\n'));
}

// The order sets the page from top to bottom: the header is added first and the scroll area after
// it. The column must exist before buildContent, which uses it as the parent of the labels.
ExplanationsOverlay::ExplanationsOverlay(Scheduler& scheduler, QWidget* parent)
    : FullWindowPage(&scheduler, parent) {
    setObjectName(QStringLiteral("explanationsOverlay"));
    // The controller routes Escape and the close button here.
    setClosesOnEscape(false);
    closeButton_ = makeOverlayLinkButton(QStringLiteral("CLOSE  ESC"));
    addHeader(QStringLiteral("EXPLANATIONS"), {closeButton_}, QStringLiteral("explanationsHeader"));

    contentColumn_ = new QWidget;
    contentColumn_->setObjectName(QStringLiteral("explanationsContent"));
    auto* stack = new QVBoxLayout(contentColumn_);
    stack->setContentsMargins(contentSide, contentTop, contentSide, contentBottom);
    // No automatic spacing, so the gaps between items are exactly the ones buildContent adds.
    stack->setSpacing(0);
    buildContent(stack);
    scrollArea_ = makeChromeScrollArea(contentColumn_, 6, 24, this);
    scrollArea_->setObjectName(QStringLiteral("explanationsScroll"));
    // The stretch factor gives the scroll area the height the header leaves over.
    pageLayout()->addWidget(scrollArea_, 1);
}

ExplanationsOverlay::~ExplanationsOverlay() = default;

// Adds the items in reading order to the column's layout. The labels and separators are children
// of the column, which deletes them with itself.
void ExplanationsOverlay::buildContent(QVBoxLayout* stack) {
    QWidget* column = contentColumn_;
    auto* tagline = makeWrappingLabel(QString::fromUtf8(kTagline), explanationTextFont(15.0, true), 0.6, column);
    // font() gives read-only access, so the spacing is changed on a copy and set again.
    // AbsoluteSpacing counts in pixels, here 0.2 added after each letter, where the default type
    // would read the number as a percentage.
    QFont taglineFont = tagline->font();
    taglineFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    tagline->setFont(taglineFont);
    tagline->setAlignment(Qt::AlignHCenter);
    stack->addWidget(tagline);
    stack->addSpacing(20);

    // The title can point at a literal, but the body has to own its text, since three of the six
    // are put together at run time.
    struct Section {
        const char* title;
        QString body;
    };
    // The order here is the order on the page. A new section also needs the array size raised, and
    // one placed after ABOUT would take over the last section's spacing.
    const std::array<Section, 6> sections{{
        {"WHAT AM I ACTUALLY LOOKING AT?", QString::fromUtf8(kWhatAmILookingAt)},
        {"A (VERY) SHORT HISTORY LESSON", QString::fromUtf8(kHistory)},
        {"HOW IT WORKS", howItWorksText()},
        {"SOME OF THE MATHS INVOLVED", mathsText()},
        {"KEYBOARD SHORTCUTS", keyboardShortcutsText()},
        {"ABOUT", QString::fromUtf8(kAbout)},
    }};
    for (size_t i = 0; i < sections.size(); ++i) {
        // The separators before the first section and before ABOUT leave 18 px, the others 22.
        const bool outer = i == 0 || i + 1 == sections.size();
        stack->addWidget(new HairlineView(column));
        stack->addSpacing(outer ? 18 : 22);
        stack->addWidget(makeExplanationTitleLabel(QString::fromUtf8(sections[i].title), column));
        stack->addSpacing(12);
        stack->addWidget(makeExplanationBodyLabel(sections[i].body, column));
        // A body's last line already carries the line spacing below it.
        if (i + 1 < sections.size()) stack->addSpacing(22 - qRound(kExplanationBodyLineSpacing));
    }
    // Takes up the spare height when the window is taller than the text, so the sections stay
    // together at the top instead of being spread out.
    stack->addStretch(1);
}

}  // namespace spiral
