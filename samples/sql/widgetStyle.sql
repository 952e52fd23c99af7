-- The sample container's widget style database ("widgetStyle.db"), as the phone app writes it: table
-- ZVWidgetStyleModel, one row per widget code. Regenerate the file with scripts/make-sample-style-db.sh.
-- Booleans are 1 and 0; an absent text is NULL.

CREATE TABLE ZVWidgetStyleModel (
    widgetThemeName TEXT DEFAULT '',
    size INTEGER DEFAULT 0,
    widgetThemeBgImage TEXT,
    widgetBgColor TEXT,
    widgetid TEXT UNIQUE,
    chPrimary TEXT,
    chText TEXT,
    skinId TEXT,
    fontSizeType INTEGER,
    showCompletedTask INTEGER,
    widgeSizeType INTEGER DEFAULT 1,
    widgetCategoryId INTEGER DEFAULT 1,
    widgetCategoryName TEXT,
    isLight INTEGER,
    selTaskCategoryName TEXT,
    dailyInspirationShowsDate INTEGER DEFAULT 1,
    dailyInspirationIllustrationIDs TEXT DEFAULT 'inspiration_leaf,inspiration_sun,inspiration_flower',
    todayNextCategoryFilter TEXT DEFAULT 'ALL',
    widgetDataSchemaVersion INTEGER DEFAULT 1
);

-- Solid-colour skins.
INSERT INTO ZVWidgetStyleModel (widgetThemeName, size, widgetThemeBgImage, widgetBgColor, widgetid, chPrimary, chText,
    skinId, fontSizeType, showCompletedTask, widgeSizeType, widgetCategoryId, widgetCategoryName, isLight,
    selTaskCategoryName)
VALUES
    ('Blue', 2, NULL, '#F7F9FD', '12001', '#3875F7', '#20305B', 'blue', 1, 1, 2, 1, NULL, 1, ''),
    ('Pink', 1, NULL, '#FFF1F4', '11001', '#EF4A5E', '#3C4B71', 'pink', 0, 0, 1, 1, NULL, 1, ''),
    ('Dark', 3, NULL, '#212121', '13001', '#3FB4FF', '#FFFFFF', 'dark', 1, 1, 3, 1, NULL, 0, 'Work');

-- Scene and texture skins, drawn over their background images.
INSERT INTO ZVWidgetStyleModel (widgetThemeName, size, widgetThemeBgImage, widgetBgColor, widgetid, chPrimary, chText,
    skinId, fontSizeType, showCompletedTask, widgeSizeType, widgetCategoryId, widgetCategoryName, isLight,
    selTaskCategoryName)
VALUES
    ('Sky', 3, 'skin_widget_large_sky', '#B0D5FF', '33001', '#2962FF', '#08182E', 'sky', 1, 0, 3, 3, NULL, 1, ''),
    ('Autumn', 2, 'skin_widget_medium_autumn', '#F2D798', '22001', '#D96432', '#212121', 'autumn', 0, 1, 2, 2, NULL,
        1, ''),
    ('Night travel', 3, 'skin_widget_large_night_travel', '#08182E', '23001', '#FFD964', '#FFFFFF', 'night_travel', 2,
        0, 3, 2, NULL, 0, ''),
    ('Blue texture', 1, 'skin_widget_small_blueTexture', '#ACC8FF', '11003', '#1D43F2', '#20305B', 'blueTexture', 0,
        0, 1, 1, NULL, 1, '');

-- A custom widget: the phone app's own background image for this widget.
INSERT INTO ZVWidgetStyleModel (widgetThemeName, size, widgetThemeBgImage, widgetBgColor, widgetid, chPrimary, chText,
    skinId, fontSizeType, showCompletedTask, widgeSizeType, widgetCategoryId, widgetCategoryName, isLight,
    selTaskCategoryName)
VALUES
    ('My widget', 2, 'widget_sky_12002_bgimage', '#FFFFFF', '12002', '#3594FF', '#303F80', 'sky', 1, 1, 2, 1,
        'Personal', 1, 'Personal');

-- The summary widgets' own options.
INSERT INTO ZVWidgetStyleModel (widgetid, skinId, widgetBgColor, chPrimary, chText, fontSizeType, showCompletedTask,
    widgeSizeType, widgetCategoryId, isLight, selTaskCategoryName, dailyInspirationShowsDate,
    dailyInspirationIllustrationIDs, todayNextCategoryFilter)
VALUES
    ('42003', 'green', '#EEF8EA', '#66BF3F', '#212121', 0, 0, 2, 4, 1, '', 0, 'inspiration_sun,inspiration_flower',
        'ALL'),
    ('22002', 'white', '#FFFFFF', '#3875F7', '#20305B', 0, 1, 2, 2, 1, '', 1,
        'inspiration_leaf,inspiration_sun,inspiration_flower', 'Work');
