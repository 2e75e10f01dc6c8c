#pragma once

class QIcon;

// The mark in the first column of a list page: an entry edited since the section was read,
// or one as the text has it. Drawn once, on first use.
const QIcon &ItemStateIcon(bool changed);
