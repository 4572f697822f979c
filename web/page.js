"use strict";
// The page around the compiled core: it hands the fields' texts to the calculate command, writes
// back what the command wrote, shows its boxes, draws the map and keeps the case in the address.

// Resolved when the core is ready; a click made earlier runs then.
let markReady;
const coreReady = new Promise((resolve) => { markReady = resolve; });

var Module = {
  // The core's WebAssembly stands in the page gzipped, as base64 text: the browser decodes and
  // inflates it as a stream and compiles it as it comes, away from the page's own thread.
  instantiateWasm(imports, receiveInstance) {
    const packed = document.getElementById("coreWasm").textContent;
    fetch(`data:application/gzip;base64,${packed}`)
      .then((response) => WebAssembly.instantiateStreaming(
        new Response(response.body.pipeThrough(new DecompressionStream("gzip")),
                     {headers: {"Content-Type": "application/wasm"}}),
        imports))
      .then((result) => receiveInstance(result.instance));
    return {};
  },
  onRuntimeInitialized() {
    markReady();
  },
};

(function () {
  const client = document.getElementById("client");
  const button = document.getElementById("CalcBtn");
  const fields = Array.from(client.querySelectorAll("input"));
  const inputFields = fields.filter((field) => !field.readOnly);  // in tab order
  const messageBox = document.getElementById("messageBox");

  // Modal: the rest of the page takes no input until OK, Escape or Enter closes it; the focus then
  // goes back where it was.
  let focusBeforeMessage = null;
  function showMessage(text, caption) {
    document.getElementById("messageCaption").textContent = caption;
    document.getElementById("messageText").textContent = text;
    focusBeforeMessage = document.activeElement;
    messageBox.showModal();
  }
  messageBox.addEventListener("close", () => focusBeforeMessage && focusBeforeMessage.focus());
  document.getElementById("messageOk").addEventListener("click", () => messageBox.close());

  function inputTexts() {
    const texts = {};
    for (const field of inputFields) {
      texts[field.id] = field.value;
    }
    return texts;
  }

  // The caption under the map repeats the typed texts, which have no length limit: a line longer
  // than the picture can show is laid out over a bounded length and cut with an ellipsis at the edge.
  const captionLineLimit = 200;
  function cutLongCaptionLines(picture) {
    const edge = picture.viewBox.baseVal.width;
    for (const line of picture.querySelectorAll("#caption text")) {
      const text = line.textContent;
      if (text.length <= captionLineLimit) {
        continue;
      }
      line.textContent = text.slice(0, captionLineLimit) + "…";
      const ellipsis = line.getSubStringLength(captionLineLimit, 1);
      const fits = (count) => count === 0 || line.getEndPositionOfChar(count - 1).x + ellipsis <= edge;
      let low = 0;
      let high = captionLineLimit;
      while (low < high) {  // the longest beginning that fits with the ellipsis after it
        const middle = Math.ceil((low + high) / 2);
        if (fits(middle)) {
          low = middle;
        } else {
          high = middle - 1;
        }
      }
      line.textContent = text.slice(0, low) + "…";
    }
  }

  const mapArea = document.getElementById("map");

  // The map is one image to a screen reader, named by its maximum and where it lies; the white copies
  // under its labels are hidden, so that nothing in it is read twice.
  function drawMap(map) {
    const parsed = new DOMParser().parseFromString(map.svg, "image/svg+xml").documentElement;
    const picture = document.importNode(parsed, true);
    picture.setAttribute("role", "img");
    picture.setAttribute("aria-label", `Карта ΔQ по всему диапазону. ${map.gridLine}`);
    for (const halo of picture.querySelectorAll('g[fill="white"][stroke="white"]')) {
      halo.setAttribute("aria-hidden", "true");
    }
    mapArea.replaceChildren(picture);
    cutLongCaptionLines(picture);
    document.getElementById("cornerRow").textContent = map.cornerLine;
    document.getElementById("gridRow").textContent = map.gridLine;
  }

  // The case whose results the map and its rows show, as the address names it; "" before any. An
  // input error or a fault leaves them to that case, greyed, and the address naming it: a link
  // copied at any moment opens what the screen shows.
  let shownCase = "";
  const range = document.getElementById("range");
  const announcement = document.getElementById("announcement");
  function nameShownCase() {
    history.replaceState(null, "", shownCase === "" ? location.pathname + location.search : "#" + shownCase);
  }

  // One click of the button: the command's writes in the order it made them, then its box. The map
  // is laid out for the width it is shown at: on a phone, larger text on a narrower picture.
  function calculate() {
    const texts = inputTexts();
    const result = Module.calculate(texts, mapArea.clientWidth);
    for (const event of result.events) {
      if ("field" in event) {
        document.getElementById(event.field).value = event.text;
      } else {
        showMessage(event.text, event.caption);
      }
    }
    if (result.fault !== null) {
      showMessage(result.fault, result.faultCaption);
    }
    const gaveResults = result.resultRow !== null;
    if (gaveResults) {
      drawMap(result.map);
      shownCase = new URLSearchParams(texts).toString();
    }
    range.classList.toggle("stale", !gaveResults && shownCase !== "");
    nameShownCase();
    // Heard once the box, if any, is closed; a box speaks for itself.
    announcement.textContent = gaveResults ? result.resultRow : "";
  }

  // The button never takes the focus, draws itself pressed while held over it, and a click runs
  // the command each time, the second press of a double click included.
  let held = false;
  button.addEventListener("mousedown", (event) => {
    if (event.button !== 0) {
      return;
    }
    event.preventDefault();
    held = true;
    button.classList.add("pressed");
  });
  button.addEventListener("mouseleave", () => button.classList.remove("pressed"));
  button.addEventListener("mouseenter", () => held && button.classList.add("pressed"));
  document.addEventListener("mouseup", () => {
    held = false;
    button.classList.remove("pressed");
  });
  button.addEventListener("click", () => coreReady.then(calculate));

  // Tab and Shift+Tab go round the eleven input fields, selecting the whole text of the one entered.
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    const at = inputFields.indexOf(document.activeElement);
    if (at < 0) {
      return;
    }
    event.preventDefault();
    const count = inputFields.length;
    const next = inputFields[(at + (event.shiftKey ? count - 1 : 1)) % count];
    next.focus();
    next.select();
  });

  // A case sent as a link: the fields the address names get its texts, and the case is calculated.
  // A link is outside input, so a text longer than any number needs is refused rather than typed
  // in: a crafted address cannot hold the tab for seconds. Typed text keeps the window's rule.
  const linkTextLimit = 1000;
  const linkNote = document.getElementById("linkNote");
  function openCaseOfAddress() {
    const given = new URLSearchParams(location.hash.slice(1));
    const named = inputFields.filter((field) => given.has(field.id));
    const tooLong = named.find((field) => given.get(field.id).length > linkTextLimit);
    linkNote.hidden = tooLong === undefined;
    if (tooLong !== undefined) {
      linkNote.textContent = `Ссылка не открыта: текст поля «${tooLong.getAttribute("aria-label")}» ` +
                             `в ней длиннее ${linkTextLimit} знаков.`;
      nameShownCase();
      return;
    }
    for (const field of named) {
      field.value = given.get(field.id);
    }
    if (named.length > 0) {
      coreReady.then(calculate);
    }
  }
  window.addEventListener("hashchange", openCaseOfAddress);
  openCaseOfAddress();

  // Results follow the browser's language, as the window's follow the regional settings.
  window.addEventListener("languagechange", () => coreReady.then(() => Module.refreshDecimalSeparator()));

  // On a narrow screen the window shrinks to the width, whole; the map follows below it. Narrower
  // still, the page's style sheet lays the controls out in one column instead.
  const windowFrame = document.getElementById("window");
  const oneColumn = matchMedia("(max-width: 480px)");
  function fitToWidth() {
    windowFrame.style.zoom = "";
    if (oneColumn.matches) {
      return;
    }
    const style = getComputedStyle(document.body);
    const available = document.documentElement.clientWidth - parseFloat(style.paddingLeft) -
                      parseFloat(style.paddingRight);
    const scale = available / windowFrame.offsetWidth;
    if (scale < 1) {
      windowFrame.style.zoom = String(scale);
    }
  }
  window.addEventListener("resize", fitToWidth);
  fitToWidth();

  // Each caption spread or narrowed to the width the layout's own typeface gave it, so that the
  // formulae's small labels meet their gaps whichever typeface the browser stands in with. All are
  // measured in one layout, then all spaced: no reflow between one label and the next.
  // In the one column captions take their own width, and are fitted when the window comes back.
  function fitCaptions() {
    if (oneColumn.matches) {
      return;
    }
    const labels = Array.from(client.querySelectorAll(".label"));
    for (const label of labels) {
      label.style.letterSpacing = "";
    }
    const zoom = Number(windowFrame.style.zoom || 1);  // measured on the screen, spaced in the layout's pixels
    const spares = labels.map((label) => {
      const caption = document.createRange();
      caption.selectNodeContents(label);
      return (label.getBoundingClientRect().width - caption.getBoundingClientRect().width) / zoom;
    });
    labels.forEach((label, k) => {
      label.style.letterSpacing = `${spares[k] / Array.from(label.textContent).length}px`;
    });
  }
  const captionsFitted = document.fonts.ready.then(fitCaptions);
  oneColumn.addEventListener("change", fitCaptions);

  // The form is usable once the core is ready and the captions are in place: the moment the tests
  // wait for and the benchmark times.
  Promise.all([coreReady, captionsFitted]).then(() => { window.deltaqReadyAt = performance.now(); });

  const first = inputFields[0];
  first.focus();
  first.select();
})();
