/*
 * Defines the fixture's constructor and destructor where TAppSettings is complete.
 */
#include "editortestsupport.h"

#include "appsettings.h"

EditorFixture::EditorFixture() : m_settingsStore(std::make_unique<TAppSettings>()), m_settings(*m_settingsStore) {}

EditorFixture::~EditorFixture() = default;
